layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 12) in vec4 iFloats;

uniform mat4 uLightViewProjection;

out vec2 vUv;
out float vErase;

void main()
{
    vUv = aUv;
    vErase = iFloats.x;
    gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0);
}
