// The one light of every scene: a warm key from above the front right of the diorama (from
// -z and up, as the level cameras look from the -x, -z corner), a cool fill from the sky
// and a faint bounce from below.
#ifdef FRAGMENT
const vec3 kKeyDirection = vec3(-0.22, 0.82, -0.53);  // towards the light

// Light falling on a surface of normal n: 1 on the lit side, about 0.55 in shade.
float keyLight(vec3 n) {
    float wrap = (dot(n, normalize(kKeyDirection)) + 0.4) / 1.4;
    return 0.55 + 0.45 * clamp(wrap, 0.0, 1.0);
}

// Faces turned down take a little of the sky's blue.
vec3 skyFill(vec3 n) {
    return mix(vec3(0.8, 0.84, 1.0), vec3(1.0), clamp(n.y * 0.5 + 0.65, 0.0, 1.0));
}
#endif
