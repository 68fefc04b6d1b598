// Materials: a shader name, render state, and named colour, float and texture properties that
// the shader reads as uniforms of the same names ("_Tint", "_TopColor", ...). Files in
// content/materials/ describe them; renderers share one instance per file unless code asks a
// renderer for its own copy. The render system resolves the property names to the shader's
// uniform slots once per material (and again only when a property is added or the shader
// changes); a draw then only copies values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Texture.h"

namespace sl {

enum class RenderQueue { Background, Opaque, Transparent, Overlay };
enum class BlendMode { None, Alpha, Additive, Multiply };

// The render system's resolved slots of one material for one shader. Copies of a material
// start unresolved, since the slots belong to the renderer that made them.
struct MaterialBinding {
    MaterialBinding() = default;
    MaterialBinding(const MaterialBinding&) {}
    MaterialBinding& operator=(const MaterialBinding&) {
        owner = nullptr;
        return *this;
    }

    const void* owner = nullptr;  // the render system that resolved it; none = unresolved
    uint64_t generation = 0;      // that system's backend generation
    uint64_t layout = 0;          // the material's layout it was resolved for
    uint32_t shader = 0;          // backend program; 0 = not drawable
    uint64_t serial = 0;          // names this binding in draw calls
    std::vector<int> colorSlots, floatSlots, textureUnits;  // per property, in map order
    int mainTextureUnit = -1;                               // "_MainTex", for per-draw images
};

class Material {
public:
    std::string name;  // the file it came from, or what code called it
    RenderQueue queue = RenderQueue::Opaque;
    BlendMode blend = BlendMode::None;
    bool cullBack = true;
    bool depthWrite = true;
    bool depthTest = true;

    // content/shaders/<shader>.glsl
    const std::string& shader() const { return shader_; }
    void setShader(const std::string& s);

    bool hasColor(const std::string& p) const { return colors_.count(p) > 0; }
    bool hasFloat(const std::string& p) const { return floats_.count(p) > 0; }
    bool hasTexture(const std::string& p) const { return textures_.count(p) > 0; }
    // Missing properties read as white, 0 and none.
    Color getColor(const std::string& p) const;
    float getFloat(const std::string& p) const;
    TexturePtr getTexture(const std::string& p) const;
    void setColor(const std::string& p, const Color& c);
    void setFloat(const std::string& p, float v);
    void setTexture(const std::string& p, TexturePtr t);

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, TexturePtr>& textures() const { return textures_; }

    // The main colour ("_Color"), as most shaders name it.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }

    bool transparent() const { return queue >= RenderQueue::Transparent; }

    // Changes when a property is added or the shader changes (the slots must be resolved again).
    uint64_t layout() const { return layout_; }
    // Changes with every property write.
    uint64_t version() const { return version_; }

    mutable MaterialBinding binding;  // kept by the render system

private:
    std::string shader_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TexturePtr> textures_;
    uint64_t layout_ = 1;
    uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sl
