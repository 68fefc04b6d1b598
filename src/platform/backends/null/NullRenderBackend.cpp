// Null render backend.
#include "platform/backends/null/NullRenderBackend.h"

namespace sl {

// Hands out numbers in place of GPU objects and stores what it is given. Shaders, meshes and
// textures draw ids from one counter. Draw calls gather in frame until endFrame moves them to
// lastFrame, and uniformOf and shaderOf trace a recorded call back to names through the tables
// filled earlier.
uint32_t NullRenderBackend::createShader(const std::string& name, const std::string& body,
                                         std::string& error) {
    if (body.find("VERTEX") == std::string::npos || body.find("FRAGMENT") == std::string::npos) {
        error = "the shader body has no VERTEX and FRAGMENT sections";
        return 0;
    }
    // Ids start at 1, so the 0 returned on failure never names a shader.
    const uint32_t id = next_++;
    shaderNames[id] = name;
    return id;
}

int NullRenderBackend::uniformSlot(uint32_t shader, const std::string& name) {
    ++slotQueries;
    auto& table = slots_[shader];
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    // The size before insertion is the next free slot: the first name gets 0, the second 1.
    const int slot = static_cast<int>(table.size());
    table[name] = slot;
    return slot;
}

int NullRenderBackend::textureUnit(uint32_t shader, const std::string& name) {
    return uniformSlot(shader, name);
}

// Looks names up with find, so asking neither adds a slot nor counts as a query.
const UniformValue* NullRenderBackend::uniformOf(const DrawCall& c, const std::string& name) const {
    auto table = slots_.find(c.shader);
    if (table == slots_.end()) return nullptr;
    auto slot = table->second.find(name);
    if (slot == table->second.end()) return nullptr;
    for (const auto& u : c.uniforms)
        if (u.slot == slot->second) return &u;
    return nullptr;
}

void NullRenderBackend::updateMesh(uint32_t mesh, const std::vector<Vertex>& vertices,
                                   const std::vector<uint32_t>& indices) {
    meshes[mesh] = {vertices, indices};
}

void NullRenderBackend::beginFrame(int w, int h) {
    width = w;
    height = h;
    frame.clear();
}

void NullRenderBackend::clear(const Color& color, bool colorToo, bool) {
    if (colorToo) clearColor = color;
}

void NullRenderBackend::endFrame() {
    lastFrame = std::move(frame);
    frame.clear();
    ++frames;
}

std::string NullRenderBackend::shaderOf(const DrawCall& c) const {
    auto it = shaderNames.find(c.shader);
    return it == shaderNames.end() ? std::string() : it->second;
}

}  // namespace sl
