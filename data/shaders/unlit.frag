in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor0;   // _Color
in vec4 vColor1;
in vec4 vColor2;
in vec4 vColor3;
in vec4 vFloats;
in vec4 vShadowPos;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = vColor0 * vColor * texture(uMainTex, vUv);
}
