// Lines: unlit vertex colour (the gradient along the line) times "_Color", alpha blended.
#include "StandardVertex.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
void main() {
    fragColor = vColor * _Color;
}
#endif
