// The null render backend: keeps no GPU objects and draws nothing, but records every frame's
// draw calls so that tests can check what the renderer asked for.
#pragma once

#include <map>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace sl {

class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    uint32_t createShader(const std::string& name, const std::string& body,
                          std::string& error) override;
    // Every name is a uniform and a sampler: each gets the next slot of its shader.
    int uniformSlot(uint32_t shader, const std::string& name) override;
    int textureUnit(uint32_t shader, const std::string& name) override;
    uint32_t createMesh() override { return next_++; }
    void updateMesh(uint32_t mesh, const std::vector<Vertex>& vertices,
                    const std::vector<uint32_t>& indices) override;
    void destroyMesh(uint32_t mesh) override { meshes.erase(mesh); }
    uint32_t createTexture() override { return next_++; }
    void updateTexture(uint32_t, int, int, int, const uint8_t*, bool) override { ++textureUploads; }
    void destroyTexture(uint32_t) override {}
    void beginFrame(int width, int height) override;
    void setViewport(int, int, int, int) override {}
    void clear(const Color& color, bool colorToo, bool) override;
    void draw(const DrawCall& call) override { frame.push_back(call); }
    void endFrame() override;
    bool readPixels(int, int, std::vector<uint8_t>&) override { return false; }

    struct MeshData {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    std::map<uint32_t, MeshData> meshes;
    std::map<uint32_t, std::string> shaderNames;
    std::vector<DrawCall> frame;      // draws of the frame being drawn
    std::vector<DrawCall> lastFrame;  // draws of the last finished frame
    Color clearColor;
    int frames = 0, width = 0, height = 0, textureUploads = 0;

    // The shader name of a draw call.
    std::string shaderOf(const DrawCall& c) const;
    // The value a draw call gives the uniform of that name, or nullptr.
    const UniformValue* uniformOf(const DrawCall& c, const std::string& name) const;
    // How many times each shader was asked for its slots and units.
    int slotQueries = 0;

private:
    uint32_t next_ = 1;
    std::map<uint32_t, std::map<std::string, int>> slots_;  // per shader
};

}  // namespace sl
