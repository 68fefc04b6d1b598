// Sky: a screen-filling gradient from "_Color1" at the bottom to "_Color2" at the top; the
// blend is centred at "_Position" (0..1 up the screen) and spans the screen's height.
#ifdef VERTEX
in vec3 aPosition;
in vec2 aUV;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUV;
out vec4 fragColor;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform float _Position;
void main() {
    float t = clamp(vUV.y - _Position + 0.5, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    fragColor = vec4(mix(_Color1.rgb, _Color2.rgb, t), 1.0);
}
#endif
