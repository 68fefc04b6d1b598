// Text in the scene: the glyph atlas "_MainTex" gives coverage, the vertex colour the colour.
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
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb, c.a * texture(_MainTex, vUV).a);
}
#endif
