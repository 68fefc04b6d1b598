// Vertex colours times "_Color", with a soft fixed shading by face direction so that flat
// shapes keep their form.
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
    vec3 n = normalize(vNormal);
    float shade = 0.82 + 0.18 * n.y - 0.06 * abs(n.x);
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb * shade, c.a);
}
#endif
