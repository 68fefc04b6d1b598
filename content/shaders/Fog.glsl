// The depth fade every scenery shader ends with: far from the camera, and below the height
// where the scene's pillars sink, a colour melts into the sky right behind it on the screen
// (the same gradient the sky shader draws). The render system sets these per camera.
#ifdef FRAGMENT
uniform vec4 uCameraPos;
uniform vec4 uSkyBottom;
uniform vec4 uSkyTop;
uniform float uSkyPosition;
uniform vec4 uScreenSize;
uniform vec4 uFog;  // start and end distance, height where the fade below starts, its depth

vec3 skyBehind() {
    float t = clamp(gl_FragCoord.y / max(uScreenSize.y, 1.0) - uSkyPosition + 0.5, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    return mix(uSkyBottom.rgb, uSkyTop.rgb, t);
}

vec3 fadeToSky(vec3 c, vec3 worldPos) {
    float far = uFog.y > uFog.x ? smoothstep(uFog.x, uFog.y, distance(worldPos, uCameraPos.xyz))
                                : 0.0;
    float below = uFog.w > 0.0 ? smoothstep(uFog.z, uFog.z - uFog.w, worldPos.y) : 0.0;
    return mix(c, skyBehind(), max(far, below));
}
#endif
