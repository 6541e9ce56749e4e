in vec2 vLocal;
in vec4 vColor;
in float vShape;

layout(location = 0) out vec4 fragColor;

void main()
{
    float a = 1.0;
    if (vShape > 0.5) {
        float d = length(vLocal);
        a = 1.0 - smoothstep(0.2, 1.0, d);   // soft round spark
    } else {
        // Confetti: a square with a slightly softened edge and a fold shading.
        vec2 e = 1.0 - abs(vLocal);
        a = clamp(min(e.x, e.y) * 8.0, 0.0, 1.0);
    }
    if (a * vColor.a <= 0.002) discard;
    float fold = vShape > 0.5 ? 1.0 : 0.85 + 0.15 * step(0.0, vLocal.x);
    fragColor = vec4(vColor.rgb * fold, vColor.a * a);
}
