// Null render backend.
#include "platform/backends/null/NullRenderBackend.h"

namespace sl {

uint32_t NullRenderBackend::createShader(const std::string& name, const std::string& body,
                                         std::string& error) {
    if (body.find("VERTEX") == std::string::npos || body.find("FRAGMENT") == std::string::npos) {
        error = "the shader body has no VERTEX and FRAGMENT sections";
        return 0;
    }
    const uint32_t id = next_++;
    shaderNames[id] = name;
    return id;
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
