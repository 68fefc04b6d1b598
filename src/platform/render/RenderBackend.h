// The renderer's narrow door to a graphics API. The renderer builds vertex arrays and draw
// calls; a backend owns the GPU objects. Backends: gles (OpenGL ES 3 / WebGL 2, also on a
// desktop GL 3.3 context), and null (records draw calls; tests and headless runs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace sl {

// The one vertex layout: position, normal, colour, texture coordinate.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 color;
    Vec2 uv;
};

// Values every shader may read, the same for all draws of one camera: "uViewProj",
// "uCameraPos", "uTime", the sky behind the scene for the depth fade ("uSkyBottom",
// "uSkyTop", "uSkyPosition", "uScreenSize") and the fade itself ("uFog": start and end
// distance, the height where the fade below the scene starts and its depth; 0 ends = none).
struct FrameUniforms {
    Mat4 viewProjection{1.0f};
    Vec4 cameraPosition{0, 0, 0, 1};
    float time = 0;
    Vec4 skyBottom{0, 0, 0, 1}, skyTop{0, 0, 0, 1};
    float skyPosition = 0.5f;
    Vec4 screenSize{1, 1, 0, 0};
    Vec4 fog{0, 0, 0, 0};
    uint64_t serial = 0;  // changes whenever any value above does
};

// One material value for a uniform slot the backend resolved (uniformSlot).
struct UniformValue {
    enum class Kind { Float, Vec4 } kind = Kind::Float;
    int slot = -1;
    Vec4 value{0};
};

// A texture for a sampler's unit (textureUnit).
struct TextureBinding {
    int unit = 0;
    uint32_t texture = 0;
};

struct DrawCall {
    uint32_t shader = 0;
    uint32_t mesh = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indexCount 0 = the whole mesh
    BlendMode blend = BlendMode::None;
    bool cullBack = true, depthTest = true, depthWrite = true;
    Mat4 model{1.0f};
    const FrameUniforms* frame = nullptr;
    // The material's values: the same (binding, version) pair means the same values, so a
    // backend may skip uploading them again to a program that has them already.
    uint64_t materialBinding = 0, materialVersion = 0;
    std::vector<UniformValue> uniforms;
    std::vector<TextureBinding> textures;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;

    // Ids are never 0. A failed shader returns 0 with the compiler's message.
    virtual uint32_t createShader(const std::string& name, const std::string& body,
                                  std::string& error) = 0;
    // The slot of a shader's uniform and the unit of its sampler, or -1 when it has none.
    // Asked once per material, never per draw.
    virtual int uniformSlot(uint32_t shader, const std::string& name) = 0;
    virtual int textureUnit(uint32_t shader, const std::string& name) = 0;
    virtual uint32_t createMesh() = 0;
    virtual void updateMesh(uint32_t mesh, const std::vector<Vertex>& vertices,
                            const std::vector<uint32_t>& indices) = 0;
    virtual void destroyMesh(uint32_t mesh) = 0;
    virtual uint32_t createTexture() = 0;
    // Rows from the top; channels 1 (alpha) or 4 (RGBA).
    virtual void updateTexture(uint32_t texture, int width, int height, int channels,
                               const uint8_t* pixels, bool linear) = 0;
    virtual void destroyTexture(uint32_t texture) = 0;

    // A frame into the window (0, 0 = its framebuffer) or the offscreen target when set.
    virtual void beginFrame(int width, int height) = 0;
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void clear(const Color& color, bool colorToo, bool depth) = 0;
    virtual void draw(const DrawCall& call) = 0;
    virtual void endFrame() = 0;
    // Waits until the GPU has finished every frame submitted (benchmarks, read-backs).
    virtual void finish() {}
    // Samples per pixel of the frames drawn (1 = no multisampling).
    virtual int samples() const { return 1; }

    // Pixels of the last frame as RGBA rows from the top; false when the backend has none.
    virtual bool readPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace sl
