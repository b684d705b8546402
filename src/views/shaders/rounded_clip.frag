#version 440
// Keeps the source only inside a rounded rectangle (clipRect, in item pixels), with an
// antialiased edge one pixel wide.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec4 clipRect;
    float clipRadius;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = clipRect.zw * 0.5;
    vec2 p = qt_TexCoord0 * itemSize - (clipRect.xy + halfSize);
    float r = min(clipRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - (halfSize - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
