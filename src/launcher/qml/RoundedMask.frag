#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float radius;
    float edgeWidth;
    float pixelRatio;
};

layout(binding = 1) uniform sampler2D source;

// Signed distance from p to the edge of a rounded rectangle centred on the
// origin: negative inside.
float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main()
{
    vec2 halfSize = 0.5 * itemSize;
    float r = min(radius, min(halfSize.x, halfSize.y));
    float d = roundedBoxDistance(qt_TexCoord0 * itemSize - halfSize, halfSize, r) * pixelRatio;
    // One pixel of smoothing across the edge, as a drawn rounded rectangle has.
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (edgeWidth > 0.0)
        coverage *= clamp(0.5 + d + edgeWidth * pixelRatio, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * (coverage * qt_Opacity);
}
