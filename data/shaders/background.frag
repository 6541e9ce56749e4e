in float vT;

uniform vec4 uTop;
uniform vec4 uBottom;

layout(location = 0) out vec4 fragColor;

void main()
{
    float t = smoothstep(0.0, 1.0, clamp(vT, 0.0, 1.0));
    // A faint dither keeps the gentle gradient free of banding.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, t) + noise / 255.0, 1.0);
}
