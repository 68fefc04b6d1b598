// Characters: the vertex colour, tinted by "_Tint" where the vertex alpha says so (1 for the
// body, 0 for eyes and mouth, between for paler patches), times the "_Diffuse" texture; lit
// by the scene's key light with a soft rim that lifts the body off the stones. "_Blend"
// darkens the whole character (0 normal, 1 fully dark).
#include "StandardVertex.glsl"
#include "Fog.glsl"
#include "Light.glsl"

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
    vec3 albedo = mix(vColor.rgb, vColor.rgb * _Tint.rgb, vColor.a) * texture(_Diffuse, vUV).rgb;
    vec3 toEye = normalize(uCameraPos.xyz - vWorldPos);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0);
    vec3 c = albedo * (0.25 + 0.85 * keyLight(n)) * skyFill(n);
    c += rim * 0.25 * vec3(1.0, 0.96, 0.88);
    c = mix(c, c * 0.15, clamp(_Blend, 0.0, 1.0));
    fragColor = vec4(fadeToSky(c, vWorldPos), 1.0);
}
#endif
