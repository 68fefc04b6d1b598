// The OpenGL ES 3.0 render backend (also WebGL 2, and a desktop GL 3.3 core context): vertex
// arrays, textures, programs built from one shader body with the version line prepended at
// run time, and an optional offscreen framebuffer for screenshots. Frames are drawn
// multisampled into a framebuffer of our own and resolved into the window (or the offscreen
// target) at their end, so edges are smooth wherever the context can multisample, the same
// on the desktop and in WebGL 2. Needs a current context.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace sl {

class GlesBackend : public RenderBackend {
public:
    enum class Dialect { Es300, Core330 };
    explicit GlesBackend(Dialect dialect = Dialect::Es300);
    ~GlesBackend() override;

    const char* name() const override { return "gles"; }
    uint32_t createShader(const std::string& name, const std::string& body,
                          std::string& error) override;
    int uniformSlot(uint32_t shader, const std::string& name) override;
    int textureUnit(uint32_t shader, const std::string& name) override;
    uint32_t createMesh() override;
    void updateMesh(uint32_t mesh, const std::vector<Vertex>& vertices,
                    const std::vector<uint32_t>& indices) override;
    void destroyMesh(uint32_t mesh) override;
    uint32_t createTexture() override;
    void updateTexture(uint32_t texture, int width, int height, int channels, const uint8_t* pixels,
                       bool linear) override;
    void destroyTexture(uint32_t texture) override;
    void beginFrame(int width, int height) override;
    void setViewport(int x, int y, int width, int height) override;
    void clear(const Color& color, bool colorToo, bool depth) override;
    void draw(const DrawCall& call) override;
    void endFrame() override;
    void finish() override;
    bool readPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    int samples() const override { return samples_; }

    // Frames go to an offscreen framebuffer of the frame's size instead of the window.
    void setOffscreen(bool on) { offscreen_ = on; }
    // Samples per pixel asked for (default 4; 1 = none), capped by what the context offers.
    void setMultisampling(int samples);
    // The version line and defines put before a shader body for one stage.
    std::string preamble(bool vertexStage) const;

private:
    // Uniforms every program may read, resolved when it is linked.
    enum Builtin {
        kModel,
        kViewProj,
        kCameraPos,
        kTime,
        kSkyBottom,
        kSkyTop,
        kSkyPosition,
        kScreenSize,
        kFog,
        kBuiltinCount
    };
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        std::unordered_map<std::string, int> samplers;  // name, unit
        int builtin[kBuiltinCount] = {};
        uint64_t frameSerial = 0;                           // the frame values it holds
        uint64_t materialBinding = 0, materialVersion = 0;  // the material values it holds
    };
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    // A framebuffer with colour and depth renderbuffers of one size and sample count.
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };
    void ensureTarget(Target& t, int width, int height, int samples);
    void releaseTarget(Target& t);
    void applyState(const DrawCall& c);

    Dialect dialect_;
    bool offscreen_ = false;
    int wantedSamples_ = 4, maxSamples_ = 1, samples_ = 1;
    Target resolved_;     // the offscreen picture (single-sampled, read back)
    Target multisample_;  // where frames are drawn when multisampling
    int frameW_ = 0, frameH_ = 0;
    std::map<uint32_t, Program> programs_;
    std::map<uint32_t, MeshBuffers> meshes_;
    std::map<uint32_t, unsigned> textures_;
    unsigned white_ = 0;
    uint32_t next_ = 1;
    // Current state, to skip redundant calls.
    int blend_ = -1, cull_ = -1, depthTest_ = -1, depthWrite_ = -1;
    unsigned currentProgram_ = 0;
    unsigned boundTexture_[16] = {};
};

}  // namespace sl
