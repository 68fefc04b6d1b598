// Materials: a shader name, render state, and named colour, float and texture properties that
// the shader reads as uniforms of the same names ("_Tint", "_TopColor", ...). Files in
// content/materials/ describe them; renderers share one instance per file unless code asks a
// renderer for its own copy.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/render/Texture.h"

namespace sl {

enum class RenderQueue { Background, Opaque, Transparent, Overlay };
enum class BlendMode { None, Alpha, Additive };

class Material {
public:
    std::string name;    // the file it came from, or what code called it
    std::string shader;  // content/shaders/<shader>.glsl
    RenderQueue queue = RenderQueue::Opaque;
    BlendMode blend = BlendMode::None;
    bool cullBack = true;
    bool depthWrite = true;
    bool depthTest = true;

    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, TexturePtr> textures;

    bool hasColor(const std::string& p) const { return colors.count(p) > 0; }
    bool hasFloat(const std::string& p) const { return floats.count(p) > 0; }
    bool hasTexture(const std::string& p) const { return textures.count(p) > 0; }
    // Missing properties read as white, 0 and none.
    Color getColor(const std::string& p) const;
    float getFloat(const std::string& p) const;
    TexturePtr getTexture(const std::string& p) const;
    void setColor(const std::string& p, const Color& c);
    void setFloat(const std::string& p, float v);
    void setTexture(const std::string& p, TexturePtr t);

    // The main colour ("_Color"), as most shaders name it.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }

    bool transparent() const { return queue >= RenderQueue::Transparent; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sl
