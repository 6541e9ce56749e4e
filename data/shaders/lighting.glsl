// One directional light, hemisphere ambient and a shadow map (off, hard or filtered).
uniform vec3 uLightDir;        // direction the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uWrap;
uniform vec3 uCameraPos;
uniform int uShadowMode;       // 0 off, 1 hard, 2 soft
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec2 uShadowTexel;

float ShadowTap(vec2 uv, float depth)
{
    return depth - uShadowBias > texture(uShadowMap, uv).r ? 0.0 : 1.0;
}

// 1 = fully lit, 0 = fully in shadow.
float ShadowFactor(vec4 shadowPos, vec3 n)
{
    if (uShadowMode == 0) return 1.0;
    vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned away get no shadow-map acne; the wrap term already darkens them.
    float facing = dot(n, -uLightDir);
    if (facing <= 0.0) return 1.0;
    float depth = p.z - uShadowBias * (1.0 - facing) * 2.0;
    if (uShadowMode == 1) return ShadowTap(p.xy, depth);
    float lit = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            lit += ShadowTap(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.25, depth);
        }
    }
    return lit / 25.0;
}

// Diffuse light with a soft wrap across the terminator.
float WrapDiffuse(vec3 n)
{
    return max((dot(n, -uLightDir) + uWrap) / (1.0 + uWrap), 0.0);
}

vec3 Ambient(vec3 n)
{
    return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
}

// The lit amount (0..1) after shadows: shadows only darken by uShadowStrength.
float LitAmount(vec3 n, vec4 shadowPos)
{
    float shadow = ShadowFactor(shadowPos, n);
    return WrapDiffuse(n) * mix(1.0 - uShadowStrength, 1.0, shadow);
}
