in vec2 vUv;
in float vErase;

uniform int uErase;   // 1 for yarn: erased yarn casts no shadow

layout(location = 0) out vec4 fragColor;

void main()
{
    if (uErase == 1) {
        if (vErase > 0.0 && vUv.y > 1.0 - vErase) discard;
        if (vErase < 0.0 && vUv.y < -vErase) discard;
    }
    fragColor = vec4(1.0);
}
