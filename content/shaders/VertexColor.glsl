// Vertex colours times "_Color", with a soft fixed shading by face direction so that flat
// shapes keep their form.
#include "StandardVertex.glsl"
#include "Fog.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
void main() {
    vec3 n = normalize(vNormal);
    float shade = 0.82 + 0.18 * n.y - 0.06 * abs(n.x);
    vec4 c = vColor * _Color;
    fragColor = vec4(fadeToSky(c.rgb * shade, vWorldPos), c.a);
}
#endif
