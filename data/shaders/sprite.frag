in vec2 vUv;
in vec4 vColor;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

void main()
{
    vec4 c = texture(uMainTex, vUv) * vColor;
    if (c.a <= 0.002) discard;
    fragColor = c;
}
