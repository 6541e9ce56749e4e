// Wound yarn: thread ridges along v, two colours on the two halves (first colour where
// v < 0.5), each shaded from its main colour toward its shadow colour. _AlphaOffset erases
// yarn: a positive value from the v = 1 end, a negative one from the v = 0 end.
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor0;   // _ColorA
in vec4 vColor1;   // _ColorB          (SINGLE_COLOR: _ColorShadow01)
in vec4 vColor2;   // _ColorShadow01
in vec4 vColor3;   // _ColorShadow02
in vec4 vFloats;   // x _AlphaOffset, y _YarnDensity, z _YarnTwist (SINGLE_COLOR: x density, y twist)
in vec4 vShadowPos;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

void main()
{
#ifdef SINGLE_COLOR
    vec3 mainColor = vColor0.rgb;
    vec3 shadowColor = vColor1.rgb;
    float density = vFloats.x;
    float twist = vFloats.y;
#else
    float erase = vFloats.x;
    if (erase > 0.0 && vUv.y > 1.0 - erase) discard;
    if (erase < 0.0 && vUv.y < -erase) discard;
    bool second = vUv.y >= 0.5;
    vec3 mainColor = second ? vColor1.rgb : vColor0.rgb;
    vec3 shadowColor = second ? vColor3.rgb : vColor2.rgb;
    float density = vFloats.y;
    float twist = vFloats.z;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Thread ridges: each winding is a rounded bump, darker in the grooves between threads.
    float phase = fract(vUv.y * density + vUv.x * twist);
    float ridge = sin(phase * 3.14159265);
    float fibre = 0.94 + 0.06 * sin((vUv.x * 160.0 + vUv.y * 40.0) * 3.14159265);
    vec4 tex = texture(uMainTex, vUv) * vColor;
    float lit = LitAmount(n, vShadowPos);
    float shade = clamp(lit * (0.55 + 0.45 * ridge) + 0.12, 0.0, 1.0);
    vec3 color = mix(shadowColor, mainColor, shade) * fibre * tex.rgb;
    color += Ambient(n) * mainColor * 0.25;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
    color += rim * mainColor;
    fragColor = vec4(color, 1.0);
}
