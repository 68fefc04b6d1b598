// Particles: billboards with a soft round "_MainTex", coloured per particle, times "_Color".
#include "StandardVertex.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    fragColor = vColor * _Color * texture(_MainTex, vUV);
}
#endif
