// Characters: vertex colour times "_Tint" times the "_Diffuse" texture, lit by one soft key
// light; "_Blend" darkens the body (0 normal, 1 fully dark).
#include "StandardVertex.glsl"
#include "Fog.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _Tint;
uniform sampler2D _Diffuse;
uniform float _Blend;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb * _Tint.rgb * texture(_Diffuse, vUV).rgb;
    float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(-0.35, 0.85, -0.4))), 0.0);
    vec3 c = base * light;
    c = mix(c, c * 0.15, clamp(_Blend, 0.0, 1.0));
    fragColor = vec4(fadeToSky(c, vWorldPos), 1.0);
}
#endif
