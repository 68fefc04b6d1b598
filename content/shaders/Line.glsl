// Lines: unlit vertex colour (the gradient along the line) times "_Color", alpha blended.
#ifdef VERTEX
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * world;
}
#endif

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
