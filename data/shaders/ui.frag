// Straight-alpha UI: texture times vertex colour, with the named effects of UiEffects.
in vec2 vUv;
in vec4 vColor;
in vec2 vPixel;

uniform sampler2D uMainTex;
uniform int uEffect;          // 0 plain, 1 shine, 2 grayscale
uniform vec4 uEffectParams;

layout(location = 0) out vec4 fragColor;

void main()
{
    vec4 c = texture(uMainTex, vUv) * vColor;
    if (uEffect == 1) {
        float axis = vPixel.x + vPixel.y * uEffectParams.w;
        float d = abs(axis - uEffectParams.x) / max(uEffectParams.y * 0.5, 0.001);
        float band = 1.0 - smoothstep(0.0, 1.0, d);
        c.rgb = mix(c.rgb, vec3(1.0), band * uEffectParams.z);
    } else if (uEffect == 2) {
        float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = mix(c.rgb, vec3(g), uEffectParams.x);
    }
    fragColor = c;
}
