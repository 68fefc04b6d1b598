// Frame drawing: cameras in depth order, each with its sorted draw list, then the overlays.
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyRenderer.h"

namespace sl {

// Turns the scene into backend draw calls once a frame. onRender opens a frame, clears it and
// hands the active cameras to drawCamera in depth order; that gathers draw items from static
// batches and renderers, sorts them and passes each to submit. submit resolves the material
// through bind, fills one reused DrawCall and draws it. Mesh, texture and shader ids are cached
// per backend and refreshed by version, so they mean nothing once setBackend installs another.
// onEndFrame must follow onRender: it runs the late overlays, closes the frame and publishes the
// statistics.
RenderSystem::RenderSystem(World& world) : world_(world) {}

// The ids are freed here while backend_ still exists, because members are destroyed only after
// this body has run.
RenderSystem::~RenderSystem() {
    if (!backend_) return;
    for (auto& [k, s] : meshes_)
        backend_->destroyMesh(s.id);
    for (auto& [k, s] : textures_)
        backend_->destroyTexture(s.id);
}

// Cached ids belong to the old backend, so the caches are emptied before the new one is installed.
// Raising generation_ makes every material binding stale, and bind resolves it again at its next
// draw. Clearing shaders_ also gives a shader that failed before another try.
void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    meshes_.clear();
    textures_.clear();
    shaders_.clear();
    white_ = 0;
    ++generation_;
    backend_ = std::move(backend);
}

void RenderSystem::setFrameSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// Width and height fall back separately: a size of 800, 0 gives a fixed width and the input's
// screen height.
int RenderSystem::frameWidth() const {
    return width_ > 0 ? width_ : world_.input().screenWidth();
}
int RenderSystem::frameHeight() const {
    return height_ > 0 ? height_ : world_.input().screenHeight();
}

// Keeps a plain pointer and owns nothing, so a renderer must be removed before it is destroyed.
// Adding one twice leaves a single entry in renderers_.
void RenderSystem::add(Renderer& r) {
    if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end())
        renderers_.push_back(&r);
    // Joined when the frame draws, once the scene has placed it.
    if (auto* m = dynamic_cast<MeshRenderer*>(&r); m && m->isStatic) pendingStatic_.push_back(m);
}

// A static mesh may still be waiting in pendingStatic_ or may already be in a batch, so both are
// cleared; otherwise drawCamera could use a dead pointer.
void RenderSystem::remove(Renderer& r) {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &r), renderers_.end());
    if (auto* m = dynamic_cast<MeshRenderer*>(&r)) {
        pendingStatic_.erase(std::remove(pendingStatic_.begin(), pendingStatic_.end(), m),
                             pendingStatic_.end());
        batches_.remove(*m);
    }
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer pass. The stable sort
// keeps passes of equal order as they were added: orders 10, 1000, 10 become 10, 10, 1000 with the
// first 10 still ahead. A pass must not add or remove overlays while it runs, since the frame
// loops are iterating this vector.
int RenderSystem::addOverlay(int order, OverlayPass pass) {
    const int id = nextOverlay_++;
    overlays_.push_back({order, {id, std::move(pass)}});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return id;
}

void RenderSystem::removeOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [id](const auto& o) { return o.second.first == id; }),
                    overlays_.end());
}

// The cache is keyed by address but holds only a weak pointer, so it does not keep a mesh alive.
// The mesh is uploaded when its version differs from the one last sent, and a call with nothing
// changed just returns the id.
uint32_t RenderSystem::meshId(const MeshPtr& mesh) {
    if (!backend_ || !mesh) return 0;
    MeshSlot& slot = meshes_[mesh.get()];
    if (slot.id != 0 && slot.mesh.expired()) {
        // The address was reused by a new mesh: start over.
        backend_->destroyMesh(slot.id);
        slot = MeshSlot{};
    }
    if (slot.id == 0) {
        slot.id = backend_->createMesh();
        slot.mesh = mesh;
    }
    // The mesh's separate arrays are woven into the single vertex layout. Optional arrays may be
    // shorter than the positions: with 4 vertices and 2 colours, vertices 2 and 3 turn white.
    // Missing normals point up and missing texture coordinates are zero.
    if (slot.version != mesh->version()) {
        std::vector<Vertex> v(mesh->vertices.size());
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].position = mesh->vertices[i];
            v[i].normal = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
            const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
            v[i].color = Vec4(c.r, c.g, c.b, c.a);
            v[i].uv = i < mesh->uv.size() ? mesh->uv[i] : Vec2(0);
        }
        backend_->updateMesh(slot.id, v, mesh->triangles);
        slot.version = mesh->version();
    }
    return slot.id;
}

// Works like meshId: a slot whose texture has died is emptied before its address is used for the
// new one, and pixels are sent only when the version differs.
uint32_t RenderSystem::textureId(const TexturePtr& texture) {
    if (!backend_ || !texture) return 0;
    TextureSlot& slot = textures_[texture.get()];
    if (slot.id != 0 && slot.texture.expired()) {
        backend_->destroyTexture(slot.id);
        slot = TextureSlot{};
    }
    if (slot.id == 0) {
        slot.id = backend_->createTexture();
        slot.texture = texture;
    }
    if (slot.version != texture->version()) {
        backend_->updateTexture(slot.id, texture->width, texture->height, texture->channels,
                                texture->pixels.data(), texture->linear);
        slot.version = texture->version();
    }
    return slot.id;
}

// A single opaque white pixel, made on first use. submit binds it where a material's texture is
// empty or has no id, so sampling it multiplies by one.
uint32_t RenderSystem::whiteTexture() {
    if (!backend_) return 0;
    if (white_ == 0) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = backend_->createTexture();
        backend_->updateTexture(white_, 1, 1, 4, px, false);
    }
    return white_;
}

// A source that cannot be loaded and one that does not compile both end as id 0. That 0 is cached
// too, so the fault is logged once per backend and not at every draw.
uint32_t RenderSystem::shaderId(const std::string& shader) {
    if (!backend_) return 0;
    auto it = shaders_.find(shader);
    if (it != shaders_.end()) return it->second;
    std::string body, error;
    uint32_t id = 0;
    if (world_.system<RenderAssets>().shaderSource(shader, body, error))
        id = backend_->createShader(shader, body, error);
    if (id == 0) world_.log().write("Shader " + shader + " is not usable: " + error);
    shaders_[shader] = id;
    return id;
}

// These ids are not entered in meshes_, so neither collectGarbage nor the destructor frees them;
// the caller must call destroyDynamicMesh. Without a backend the id is 0, which the update and
// destroy calls ignore.
uint32_t RenderSystem::createDynamicMesh() {
    return backend_ ? backend_->createMesh() : 0;
}

void RenderSystem::updateDynamicMesh(uint32_t id, const std::vector<Vertex>& v,
                                     const std::vector<uint32_t>& i) {
    if (backend_ && id) backend_->updateMesh(id, v, i);
}

void RenderSystem::destroyDynamicMesh(uint32_t id) {
    if (backend_ && id) backend_->destroyMesh(id);
}

// Looks up uniform slots once and stores them in the material itself. They are reused while the
// owner, backend generation and layout all match; the owner check matters when two render systems
// draw the same material.
const MaterialBinding& RenderSystem::bind(const Material& m) {
    MaterialBinding& b = m.binding;
    if (b.owner == this && b.generation == generation_ && b.layout == m.layout()) return b;
    b.owner = this;
    b.generation = generation_;
    b.layout = m.layout();
    // A fresh serial tells the backend that values it remembers for an earlier binding no longer
    // apply.
    b.serial = ++bindingSerial_;
    b.shader = shaderId(m.shader());
    b.colorSlots.clear();
    b.floatSlots.clear();
    b.textureUnits.clear();
    b.mainTextureUnit = -1;
    // The binding stays marked as current with shader 0, so submit skips the material cheaply
    // until its layout or the backend changes.
    if (b.shader == 0) return b;
    // Slots are stored in the iteration order of the material's values, including -1 for names the
    // shader lacks. submit walks the same containers with a running index, so both loops must keep
    // the same order and skip no entry.
    for (const auto& [n, c] : m.colors())
        b.colorSlots.push_back(backend_->uniformSlot(b.shader, n));
    for (const auto& [n, f] : m.floats())
        b.floatSlots.push_back(backend_->uniformSlot(b.shader, n));
    for (const auto& [n, t] : m.textures())
        b.textureUnits.push_back(backend_->textureUnit(b.shader, n));
    b.mainTextureUnit = backend_->textureUnit(b.shader, "_MainTex");
    return b;
}

void RenderSystem::submit(const DrawItem& item, const Mat4& viewProjection,
                          const Vec3& cameraPosition) {
    const Vec4 eye(cameraPosition, 1.0f);
    const float now = static_cast<float>(world_.time().time);
    // Successive items of one pass usually share these values, so the block is rebuilt, with a new
    // serial, only when one of them differs. Serial 0 means it was never filled.
    if (passFrame_.serial == 0 || passFrame_.viewProjection != viewProjection ||
        passFrame_.cameraPosition != eye || passFrame_.time != now) {
        passFrame_ = FrameUniforms{};
        passFrame_.viewProjection = viewProjection;
        passFrame_.cameraPosition = eye;
        passFrame_.time = now;
        passFrame_.screenSize =
            Vec4(static_cast<float>(frameWidth()), static_cast<float>(frameHeight()), 0, 0);
        passFrame_.serial = ++frameSerial_;
    }
    submit(item, passFrame_);
}

void RenderSystem::submit(const DrawItem& item, const FrameUniforms& frame) {
    if (!backend_ || !item.material || item.mesh == 0) return;
    const Material& m = *item.material;
    const MaterialBinding& b = bind(m);
    if (b.shader == 0) return;
    // The one DrawCall is reused so that its vectors keep their memory between draws. Every field
    // must therefore be set again here, or a value from the previous item would leak into this
    // one.
    DrawCall& call = call_;
    call.shader = b.shader;
    call.mesh = item.mesh;
    call.firstIndex = call.indexCount = 0;
    call.blend = m.blend;
    call.cullBack = m.cullBack;
    call.depthTest = m.depthTest;
    call.depthWrite = m.depthWrite;
    call.model = item.model;
    call.frame = &frame;
    call.materialBinding = b.serial;
    call.materialVersion = m.version();
    call.uniforms.clear();
    call.textures.clear();
    size_t i = 0;
    for (const auto& [n, c] : m.colors()) {
        const int slot = b.colorSlots[i++];
        if (slot >= 0)
            call.uniforms.push_back({UniformValue::Kind::Vec4, slot, Vec4(c.r, c.g, c.b, c.a)});
    }
    i = 0;
    for (const auto& [n, f] : m.floats()) {
        const int slot = b.floatSlots[i++];
        if (slot >= 0) call.uniforms.push_back({UniformValue::Kind::Float, slot, Vec4(f, 0, 0, 0)});
    }
    i = 0;
    for (const auto& [n, t] : m.textures()) {
        const int unit = b.textureUnits[i++];
        // The material's own main texture is skipped when the item brings a replacement, which is
        // added after the loop, so that unit is bound once.
        if (unit < 0 || (item.mainTexture && unit == b.mainTextureUnit)) continue;
        const uint32_t id = t ? textureId(t) : 0;
        call.textures.push_back({unit, id ? id : whiteTexture()});
    }
    if (item.mainTexture && b.mainTextureUnit >= 0) {
        const uint32_t id = textureId(item.mainTexture);
        call.textures.push_back({b.mainTextureUnit, id ? id : whiteTexture()});
    }
    backend_->draw(call);
    ++building_.drawCalls;
}

const SkyRenderer* RenderSystem::skyOf(const Camera& camera) const {
    const SkyRenderer* sky = camera.getComponent<SkyRenderer>();
    return sky && sky->isActiveAndEnabled() && sky->sharedMaterial() ? sky : nullptr;
}

void RenderSystem::drawCamera(Camera& camera) {
    // Static meshes join before the batches are collected, so one added since the last draw
    // already appears in this view.
    for (MeshRenderer* m : pendingStatic_)
        batches_.add(*m);
    pendingStatic_.clear();
    scratch_.items.clear();
    batches_.collect(*this, scratch_);
    for (Renderer* r : renderers_)
        if (r->isActiveAndEnabled()) r->collect(*this, camera, scratch_);
    auto& items = scratch_.items;
    const Vec3 eye = camera.transform().position();
    // Depth is the straight distance to the eye, not the distance along the view direction: an eye
    // at the origin and a centre at (0, 3, 4) give 5. Without a centre, the model matrix's
    // translation column is used.
    for (auto& it : items)
        it.depth = glm::length(it.center.value_or(Vec3(it.model[3])) - eye);
    // The background fills what the opaque scene left empty, so it draws after it.
    auto rank = [](RenderQueue q) {
        return q == RenderQueue::Opaque       ? 0
               : q == RenderQueue::Background ? 1
                                              : static_cast<int>(q);
    };
    // Queue comes first, then sorting order. From the Transparent queue upward, farther items go
    // first so that nearer ones blend over them: depth 5 draws before depth 2. Earlier queues
    // group by shader and then by material address, which keeps draws with shared state together.
    // Ties stay in collection order.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        const RenderQueue qa = a.material->queue, qb = b.material->queue;
        if (qa != qb) return rank(qa) < rank(qb);
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (qa >= RenderQueue::Transparent) return a.depth > b.depth;
        if (a.material->shader() != b.material->shader())
            return a.material->shader() < b.material->shader();
        return a.material < b.material;
    });
    FrameUniforms& f = cameraFrame_;
    f = FrameUniforms{};
    f.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    f.cameraPosition = Vec4(eye, 1.0f);
    f.time = static_cast<float>(world_.time().time);
    f.screenSize = Vec4(static_cast<float>(frameWidth()), static_cast<float>(frameHeight()), 0, 0);
    if (const SkyRenderer* sky = skyOf(camera)) {
        const Material& m = *sky->sharedMaterial();
        const Color b = m.getColor("_Color1"), t = m.getColor("_Color2");
        f.skyBottom = Vec4(b.r, b.g, b.b, b.a);
        f.skyTop = Vec4(t.r, t.g, t.b, t.a);
        f.skyPosition = m.getFloat("_Position");
        f.fog = Vec4(sky->fogStart, sky->fogEnd, sky->fadeBelow, sky->fadeDepth);
    } else {
        // Without a sky both ends take the background colour, and the fog stays all zero, which
        // means no fade.
        const Color b = camera.backgroundColor;
        f.skyBottom = f.skyTop = Vec4(b.r, b.g, b.b, b.a);
    }
    f.serial = ++frameSerial_;
    for (const auto& it : items)
        submit(it, f);
}

void RenderSystem::onRender() {
    if (!backend_) return;
    frameStart_ = std::chrono::steady_clock::now();
    building_ = RenderStats{};
    const int w = frameWidth(), h = frameHeight();
    backend_->beginFrame(w, h);
    frameOpen_ = true;
    backend_->setViewport(0, 0, w, h);
    std::vector<Camera*> cameras = world_.findObjectsOfType<Camera>();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [](Camera* c) { return !c->isActiveAndEnabled(); }),
                  cameras.end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // With no active camera the frame is still cleared, so overlays do not land on old pixels.
    if (cameras.empty()) backend_->clear(Color::black(), true, true);
    bool first = true;
    // Depth is cleared for each camera but colour at most for the first, so a later camera draws
    // over the earlier picture without being hidden by its depth.
    for (Camera* c : cameras) {
        // A sky covers every pixel the scene leaves, so the colour needs no clearing.
        backend_->clear(c->backgroundColor, first && !skyOf(*c), true);
        first = false;
        drawCamera(*c);
    }
    for (auto& [order, entry] : overlays_)
        if (order < 1000) entry.second(*this);
}

// frameOpen_ guards against closing a frame that onRender did not begin, for example when the
// backend was absent at that point.
void RenderSystem::onEndFrame() {
    if (!backend_ || !frameOpen_) return;
    // Passes of order 1000 and above draw what the interface pass queued after rendering.
    for (auto& [order, entry] : overlays_)
        if (order >= 1000) entry.second(*this);
    backend_->endFrame();
    frameOpen_ = false;
    ++framesDrawn_;
    building_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_)
            .count();
    // Counts gather in building_ and are copied only now, so stats() reports a finished frame
    // while the next is being built.
    stats_ = building_;
    if (framesDrawn_ % 300 == 0) collectGarbage();
}

// Frees backend objects whose asset has died and was not replaced at the same address. It runs
// every 300 drawn frames, about 5 seconds at 60 frames a second. erase returns the next entry, so
// the iterator advances only in the other branch.
void RenderSystem::collectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (it->second.mesh.expired()) {
            backend_->destroyMesh(it->second.id);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.texture.expired()) {
            backend_->destroyTexture(it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace sl
