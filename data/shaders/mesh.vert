layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor0;
layout(location = 9) in vec4 iColor1;
layout(location = 10) in vec4 iColor2;
layout(location = 11) in vec4 iColor3;
layout(location = 12) in vec4 iFloats;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;

out vec3 vWorldPos;
out vec3 vLocalPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor0;
out vec4 vColor1;
out vec4 vColor2;
out vec4 vColor3;
out vec4 vFloats;
out vec4 vShadowPos;

void main()
{
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vLocalPos = aPosition;
    vNormal = normalize(transpose(inverse(mat3(iModel))) * aNormal);
    vUv = aUv;
    vColor = aColor;
    vColor0 = iColor0;
    vColor1 = iColor1;
    vColor2 = iColor2;
    vColor3 = iColor3;
    vFloats = iFloats;
    vShadowPos = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
