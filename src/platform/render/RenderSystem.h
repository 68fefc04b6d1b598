// The render system: once a frame (frame step 8) it draws every enabled camera's view (its
// sky, opaque renderers sorted by material, then transparent ones back to front) and then the
// interface canvases, through the backend the driver set. Without a backend (headless runs,
// unit tests) nothing is drawn and no GPU is needed. Immediate interface labels queued in the
// interface pass are drawn at the end of the frame.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/StaticBatches.h"

namespace sl {

class Renderer;
class Camera;
class SkyRenderer;
class MeshRenderer;

// One draw of a mesh with a material.
struct DrawItem {
    const Material* material = nullptr;
    uint32_t mesh = 0;  // backend mesh id
    Mat4 model{1.0f};
    std::optional<Vec3> center;  // world point for sorting; the model's origin when unset
    float depth = 0;             // distance from the camera, for sorting transparent items
    int sortingOrder = 0;
    TexturePtr mainTexture;  // when set, replaces the material's "_MainTex" for this draw
};

struct DrawList {
    std::vector<DrawItem> items;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    double cpuMilliseconds = 0;  // time spent building and submitting the last frame
};

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    World& world() { return world_; }
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() { return backend_.get(); }
    // Size of the frame in pixels; 0, 0 follows the input screen size.
    void setFrameSize(int width, int height);
    int frameWidth() const;
    int frameHeight() const;

    void add(Renderer& r);
    void remove(Renderer& r);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const StaticBatches& staticBatches() const { return batches_; }

    // Something else that draws over the scene in screen space (the interface), in order.
    using OverlayPass = std::function<void(RenderSystem&)>;
    int addOverlay(int order, OverlayPass pass);
    void removeOverlay(int id);

    // Backend objects for CPU-side assets, uploaded again when their version changed.
    uint32_t meshId(const MeshPtr& mesh);
    uint32_t textureId(const TexturePtr& texture);
    uint32_t whiteTexture();
    uint32_t shaderId(const std::string& shader);
    // A mesh id owned by a caller that refills it every frame (lines, particles, text).
    uint32_t createDynamicMesh();
    void updateDynamicMesh(uint32_t id, const std::vector<Vertex>& v,
                           const std::vector<uint32_t>& i);
    void destroyDynamicMesh(uint32_t id);

    // Draws one item now with the given view-projection (used by the passes).
    void submit(const DrawItem& item, const Mat4& viewProjection, const Vec3& cameraPosition);
    // Draws one item with the values of a camera's view.
    void submit(const DrawItem& item, const FrameUniforms& frame);

    void onRender() override;
    void onEndFrame() override;

    const RenderStats& stats() const { return stats_; }
    // Frames drawn so far (0 without a backend).
    long framesDrawn() const { return framesDrawn_; }

private:
    struct MeshSlot {
        std::weak_ptr<Mesh> mesh;
        uint32_t id = 0;
        uint64_t version = 0;
    };
    struct TextureSlot {
        std::weak_ptr<Texture> texture;
        uint32_t id = 0;
        uint64_t version = 0;
    };
    void drawCamera(Camera& camera);
    // The camera's enabled sky with a material, if any.
    const SkyRenderer* skyOf(const Camera& camera) const;
    void collectGarbage();
    // The material's slots for the current backend, resolved when missing or stale.
    const MaterialBinding& bind(const Material& m);

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    int width_ = 0, height_ = 0;
    std::vector<Renderer*> renderers_;
    std::vector<std::pair<int, std::pair<int, OverlayPass>>> overlays_;  // order, id, pass
    int nextOverlay_ = 1;
    std::map<const Mesh*, MeshSlot> meshes_;
    std::map<const Texture*, TextureSlot> textures_;
    std::map<std::string, uint32_t> shaders_;
    uint32_t white_ = 0;
    RenderStats stats_;
    RenderStats building_;
    std::chrono::steady_clock::time_point frameStart_;
    bool frameOpen_ = false;
    long framesDrawn_ = 0;
    DrawList scratch_;
    StaticBatches batches_;
    std::vector<MeshRenderer*> pendingStatic_;  // joined to the batches at the next draw
    DrawCall call_;                             // reused by every draw
    uint64_t generation_ = 0;                   // changes with the backend
    uint64_t bindingSerial_ = 0;                // names material bindings
    uint64_t frameSerial_ = 0;                  // names FrameUniforms values
    FrameUniforms cameraFrame_;                 // the camera being drawn
    FrameUniforms passFrame_;                   // screen-space passes
};

}  // namespace sl
