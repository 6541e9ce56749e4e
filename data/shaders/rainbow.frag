// Rainbow yarn: thread ridges like yarn.frag, the hue running along the winding (v, scaled by
// _HueScale) and across the world, so spools and stitches both show several colours.
// _AlphaOffset erases yarn the same way as on two-colour spools.
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor0;
in vec4 vColor1;
in vec4 vColor2;
in vec4 vColor3;
in vec4 vFloats;   // x _AlphaOffset, y _YarnDensity, z _HueScale
in vec4 vShadowPos;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

vec3 Hue(float h)
{
    vec3 k = clamp(abs(fract(vec3(h) + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    // Soft pastel tones to sit with the palette.
    return mix(vec3(1.0), k, 0.62);
}

void main()
{
    float erase = vFloats.x;
    if (erase > 0.0 && vUv.y > 1.0 - erase) discard;
    if (erase < 0.0 && vUv.y < -erase) discard;
    float density = vFloats.y;
    float hue = vUv.y * vFloats.z * 3.0 + dot(vWorldPos, vec3(0.11, 0.07, 0.0));
    vec3 mainColor = Hue(hue);
    vec3 shadowColor = mainColor * 0.7;

    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float phase = fract(vUv.y * density + vUv.x * 0.35);
    float ridge = sin(phase * 3.14159265);
    vec4 tex = texture(uMainTex, vUv) * vColor;
    float lit = LitAmount(n, vShadowPos);
    float shade = clamp(lit * (0.55 + 0.45 * ridge) + 0.12, 0.0, 1.0);
    vec3 color = mix(shadowColor, mainColor, shade) * tex.rgb;
    color += Ambient(n) * mainColor * 0.25;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.35;
    color += rim * vec3(1.0);
    fragColor = vec4(color, 1.0);
}
