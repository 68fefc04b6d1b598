// Props and tinted pieces: vertex colours times "_Color", lit by the scene's key light so that
// flat shapes keep their form.
#include "StandardVertex.glsl"
#include "Fog.glsl"
#include "Light.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
void main() {
    vec3 n = normalize(vNormal);
    vec4 c = vColor * _Color;
    vec3 lit = c.rgb * (0.3 + 0.8 * keyLight(n)) * skyFill(n);
    fragColor = vec4(fadeToSky(lit, vWorldPos), c.a);
}
#endif
