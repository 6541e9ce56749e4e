layout(location = 0) in vec2 aPosition;   // framebuffer pixels, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uFramebufferSize;

out vec2 vUv;
out vec4 vColor;
out vec2 vPixel;

void main()
{
    vUv = aUv;
    vColor = aColor;
    vPixel = aPosition;
    vec2 ndc = aPosition / uFramebufferSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
