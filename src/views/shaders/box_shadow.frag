#version 440
// The soft shadow of a rounded rectangle (shadowRect, in item pixels) blurred with a
// Gaussian of sigma, as a CSS box shadow draws it: exact across the straight edges,
// integrated in four steps along the vertical axis for the corners.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec4 shadowRect;
    float cornerRadius;
    float sigma;
    vec4 premultipliedColor;
};

float gaussian(float x, float s)
{
    return exp(-(x * x) / (2.0 * s * s)) / (2.5066282746 * s);
}

vec2 erf2(vec2 x)
{
    vec2 s = sign(x);
    vec2 a = abs(x);
    x = 1.0 + (0.278393 + (0.230389 + 0.078108 * (a * a)) * a) * a;
    x *= x;
    return s - s / (x * x);
}

// Coverage of one horizontal line of the shape at height y, blurred horizontally.
float lineCoverage(float x, float y, float s, float corner, vec2 halfSize)
{
    float delta = min(halfSize.y - corner - abs(y), 0.0);
    float curved = halfSize.x - corner + sqrt(max(0.0, corner * corner - delta * delta));
    vec2 integral = 0.5 + 0.5 * erf2((x + vec2(-curved, curved)) * (0.7071067812 / s));
    return integral.y - integral.x;
}

void main()
{
    vec2 halfSize = shadowRect.zw * 0.5;
    vec2 p = qt_TexCoord0 * itemSize - (shadowRect.xy + halfSize);
    float corner = min(cornerRadius, min(halfSize.x, halfSize.y));
    float s = max(sigma, 0.5);
    float low = p.y - halfSize.y;
    float high = p.y + halfSize.y;
    float start = clamp(-3.0 * s, low, high);
    float end = clamp(3.0 * s, low, high);
    float stepSize = (end - start) / 4.0;
    float y = start + stepSize * 0.5;
    float value = 0.0;
    for (int i = 0; i < 4; ++i) {
        value += lineCoverage(p.x, p.y - y, s, corner, halfSize) * gaussian(y, s) * stepSize;
        y += stepSize;
    }
    fragColor = premultipliedColor * value * qt_Opacity;
}
