// Wound yarn: thread ridges along v, two colours on the two halves (first colour where
// v < 0.5), each shaded from its main colour toward its shadow colour. _AlphaOffset erases
// yarn: a positive value from the v = 1 end, a negative one from the v = 0 end. _Pattern
// draws each colour's own pattern for colour-blind players (0 = none).
in vec3 vWorldPos;
in vec3 vLocalPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor0;   // _ColorA
in vec4 vColor1;   // _ColorB          (SINGLE_COLOR: _ColorShadow01)
in vec4 vColor2;   // _ColorShadow01
in vec4 vColor3;   // _ColorShadow02
in vec4 vFloats;   // x _AlphaOffset, y _YarnDensity, z _YarnTwist, w _Pattern (first + 16 * second)
                   // (SINGLE_COLOR: x density, y twist, z _Pattern)
in vec4 vShadowPos;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

// Colour-blind yarn: pattern k (1..10, 0 = none) of a colour, as a mask 0..1 over pattern
// cells p (one cell per unit), so a colour can be told by its pattern as well as its hue.
float YarnPattern(float k, vec2 p)
{
    if (k < 0.5) return 0.0;
    vec2 c = fract(p) - 0.5;
    int id = int(k + 0.5);
    if (id == 1) return step(0.5, fract(p.y));                                   // bands across
    if (id == 2) return 1.0 - smoothstep(0.18, 0.24, length(c));                  // dots
    if (id == 3) return step(0.5, fract(p.y + abs(fract(p.x) - 0.5)));             // zigzag
    if (id == 4) return abs(step(0.5, fract(p.x)) - step(0.5, fract(p.y)));       // checks
    if (id == 5) return step(0.5, fract(p.x + p.y));                               // diagonal stripes
    if (id == 6) return step(0.55, fract(p.x));                                    // stripes along
    if (id == 7) return max(step(abs(c.x), 0.08), step(abs(c.y), 0.08)) * step(length(c), 0.35);  // crosses
    if (id == 8) return smoothstep(0.3, 0.36, length(c)) * (1.0 - smoothstep(0.42, 0.48, length(c)));  // rings
    if (id == 9) return step(0.5, fract(p.y + 0.25 * sin(p.x * 6.2831853)));        // waves
    return step(0.5, fract(p.x - p.y));                                            // other diagonal
}

// A pattern drawn into a yarn colour: darker on light yarn, lighter on dark yarn.
vec3 WithPattern(vec3 color, float k, vec2 p)
{
    float mask = YarnPattern(k, p);
    float light = dot(color, vec3(0.299, 0.587, 0.114));
    vec3 ink = light > 0.45 ? color * 0.55 : mix(color, vec3(1.0), 0.55);
    return mix(color, ink, mask * 0.75);
}

void main()
{
#ifdef SINGLE_COLOR
    vec3 mainColor = vColor0.rgb;
    vec3 shadowColor = vColor1.rgb;
    float density = vFloats.x;
    float twist = vFloats.y;
    float pattern = vFloats.z;
#else
    float erase = vFloats.x;
    if (erase > 0.0 && vUv.y > 1.0 - erase) discard;
    if (erase < 0.0 && vUv.y < -erase) discard;
    bool second = vUv.y >= 0.5;
    vec3 mainColor = second ? vColor1.rgb : vColor0.rgb;
    vec3 shadowColor = second ? vColor3.rgb : vColor2.rgb;
    float density = vFloats.y;
    float twist = vFloats.z;
    float pattern = second ? floor(vFloats.w / 16.0 + 0.01) : mod(floor(vFloats.w + 0.5), 16.0);
#endif
#ifdef SINGLE_COLOR
    // A stitch's tube is a few pixels thick on a phone, too thin for cells along its uv: its
    // pattern lies across the stitch's face instead, about three cells each way.
    vec2 cells = vLocalPos.xy * 5.0;
#else
    vec2 cells = vUv * vec2(6.0, 10.0);  // u around the spool, v along it
#endif
    mainColor = WithPattern(mainColor, pattern, cells);
    shadowColor = WithPattern(shadowColor, pattern, cells);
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
#ifdef SINGLE_COLOR
    // Stitches: the loops' flanks turn into shade, so the panel reads as round wool.
    color *= mix(0.72, 1.0, max(dot(n, v), 0.0));
#endif
    fragColor = vec4(color, 1.0);
}
