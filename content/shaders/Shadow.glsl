// Contact shadows: a soft round darkening on the ground, multiplied into what is there. The
// vertex alpha is the shadow's strength, "_Color" the colour of full shade.
#include "StandardVertex.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Color;
void main() {
    float r = length(vUV * 2.0 - 1.0);
    float soft = 1.0 - smoothstep(0.3, 1.0, r);
    fragColor = vec4(mix(vec3(1.0), _Color.rgb, soft * vColor.a), 1.0);
}
#endif
