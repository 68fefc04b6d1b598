// The vertex stage most shaders share: world position, normal, colour and uv for the fragment stage.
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
