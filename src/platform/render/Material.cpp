// Material properties.
#include "platform/render/Material.h"

namespace sl {

Color Material::getColor(const std::string& p) const {
    auto it = colors.find(p);
    return it == colors.end() ? Color::white() : it->second;
}

float Material::getFloat(const std::string& p) const {
    auto it = floats.find(p);
    return it == floats.end() ? 0.0f : it->second;
}

TexturePtr Material::getTexture(const std::string& p) const {
    auto it = textures.find(p);
    return it == textures.end() ? nullptr : it->second;
}

void Material::setColor(const std::string& p, const Color& c) {
    colors[p] = c;
}
void Material::setFloat(const std::string& p, float v) {
    floats[p] = v;
}
void Material::setTexture(const std::string& p, TexturePtr t) {
    textures[p] = std::move(t);
}

}  // namespace sl
