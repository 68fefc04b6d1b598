// Things that give light of their own (lit runes, power stones, a chamber that light reaches):
// vertex colours times "_Color", brightened by "_Glow" and untouched by the key light, so they
// stand out from the lit stone around them whichever way they face.
#include "StandardVertex.glsl"
#include "Fog.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
uniform float _Glow;
void main() {
    vec4 c = vColor * _Color;
    vec3 lit = c.rgb * (1.0 + _Glow);
    fragColor = vec4(fadeToSky(min(lit, vec3(1.0)), vWorldPos), c.a);
}
#endif
