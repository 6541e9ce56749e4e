layout(location = 0) in vec2 aCorner;        // -0.5..0.5
layout(location = 1) in vec4 iPositionSize;  // xyz position, w size
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iRotationShape; // x rotation (radians), y shape (0 square, 1 dot)

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vLocal;
out vec4 vColor;
out float vShape;

void main()
{
    float c = cos(iRotationShape.x);
    float s = sin(iRotationShape.x);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
    vLocal = aCorner * 2.0;
    vColor = iColor;
    vShape = iRotationShape.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
