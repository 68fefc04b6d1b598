// Interface images and text in screen space: "_MainTex" (a sprite or the glyph atlas) times
// the vertex colour. uViewProj maps pixels (origin bottom left) to clip space.
#ifdef VERTEX
in vec3 aPosition;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() {
    fragColor = vColor * texture(_MainTex, vUV);
}
#endif
