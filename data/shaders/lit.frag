in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor0;   // _Color
in vec4 vColor1;   // _EmissionColor
in vec4 vColor2;
in vec4 vColor3;
in vec4 vFloats;   // x _Smoothness, y _Rim
in vec4 vShadowPos;

uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor0 * vColor * texture(uMainTex, vUv);
    float lit = LitAmount(n, vShadowPos);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(v - uLightDir);
    float gloss = mix(8.0, 96.0, vFloats.x);
    float specular = pow(max(dot(n, h), 0.0), gloss) * vFloats.x * lit;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * vFloats.y;
    vec3 color = base.rgb * (Ambient(n) + uLightColor * lit) + uLightColor * specular * 0.5
               + rim * mix(base.rgb, vec3(1.0), 0.5) + vColor1.rgb;
    fragColor = vec4(color, base.a);
}
