// Scenery gradient: each face takes the colour of the side it faces (top, bottom, front and
// back, left, right), the sides blending from their bottom to their top colour over the world
// height range [_GradientYStartPos, + _GradientHeight]; then the light tint, a flat light-map
// term and an ambient term.
#include "StandardVertex.glsl"
#include "Fog.glsl"

#ifdef FRAGMENT
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform vec4 _FrontTopColor;
uniform vec4 _FrontBottomColor;
uniform vec4 _LeftTopColor;
uniform vec4 _LeftBottomColor;
uniform vec4 _RightTopColor;
uniform vec4 _RightBottomColor;
uniform float _GradientYStartPos;
uniform float _GradientHeight;
uniform vec4 _LightTint;
uniform vec4 _LightmapColor;
uniform float _LightmapPower;
uniform vec4 _AmbientColor;
uniform float _AmbientPower;
void main() {
    vec3 n = normalize(vNormal);
    float t = clamp((vWorldPos.y - _GradientYStartPos) / max(_GradientHeight, 0.0001), 0.0, 1.0);
    vec3 front = mix(_FrontBottomColor.rgb, _FrontTopColor.rgb, t);
    vec3 left = mix(_LeftBottomColor.rgb, _LeftTopColor.rgb, t);
    vec3 right = mix(_RightBottomColor.rgb, _RightTopColor.rgb, t);
    vec3 w = n * n;
    vec3 c = (n.x < 0.0 ? left : right) * w.x + (n.y > 0.0 ? _TopColor.rgb : _BottomColor.rgb) * w.y
           + front * w.z;
    c *= vColor.rgb * _LightTint.rgb;
    c *= mix(vec3(1.0), _LightmapColor.rgb * 2.0, _LightmapPower);
    c += _AmbientColor.rgb * _AmbientPower;
    fragColor = vec4(fadeToSky(c, vWorldPos), 1.0);
}
#endif
