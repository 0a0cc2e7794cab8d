#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // One texel along this pass's direction, scaled by how far the blur has come.
    vec2 texelStep;
};

layout(binding = 1) uniform sampler2D source;

// One pass of a nine-texel Gaussian along texelStep, read in five fetches:
// each fetch off the centre lands between two texels so that linear
// filtering weighs both.
void main()
{
    const float centreWeight = 0.2270270270;
    const vec2 offsets = vec2(1.3846153846, 3.2307692308);
    const vec2 weights = vec2(0.3162162162, 0.0702702703);
    vec4 sum = texture(source, qt_TexCoord0) * centreWeight;
    for (int i = 0; i < 2; ++i) {
        vec2 offset = texelStep * offsets[i];
        sum += (texture(source, qt_TexCoord0 + offset) + texture(source, qt_TexCoord0 - offset)) * weights[i];
    }
    fragColor = sum * qt_Opacity;
}
