#version 440
// The window's surface: the background colour in a rounded rectangle filling the item,
// lit by the accent glow, an elliptical radial gradient from glowColor at its centre to
// nothing at fadeAt of its radii. Colours are premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float cornerRadius;
    vec4 fillColor;
    vec4 glowColor;
    vec2 glowCenter;
    vec2 glowRadii;
    float glowFadeAt;
};

void main()
{
    vec2 halfSize = itemSize * 0.5;
    vec2 pixel = qt_TexCoord0 * itemSize;
    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(pixel - halfSize) - (halfSize - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);

    float reach = length((qt_TexCoord0 - glowCenter) / glowRadii) / glowFadeAt;
    vec4 glow = glowColor * (1.0 - clamp(reach, 0.0, 1.0));
    fragColor = (glow + fillColor * (1.0 - glow.a)) * coverage * qt_Opacity;
}
