// Material properties.
#include "platform/render/Material.h"

namespace sl {

namespace {
// Writes a property; a new name changes the layout.
template <class Map, class Value>
void put(Map& map, const std::string& p, Value&& v, uint64_t& layout, uint64_t& version) {
    // A single lookup decides between adding and overwriting, since the two differ in whether the
    // layout counter moves.
    auto it = map.find(p);
    if (it == map.end()) {
        map.emplace(p, std::forward<Value>(v));
        // The slot lists are kept in map order, so a new key can shift them and they must be
        // resolved again; overwriting a value leaves them valid.
        ++layout;
    } else {
        it->second = std::forward<Value>(v);
    }
    ++version;
}
}  // namespace

void Material::setShader(const std::string& s) {
    // Setting the current name again moves neither counter, so the resolved slots stay in use.
    if (s == shader_) return;
    shader_ = s;
    ++layout_;
    ++version_;
}

Color Material::getColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::getFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

TexturePtr Material::getTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setColor(const std::string& p, const Color& c) {
    put(colors_, p, c, layout_, version_);
}
void Material::setFloat(const std::string& p, float v) {
    put(floats_, p, v, layout_, version_);
}
void Material::setTexture(const std::string& p, TexturePtr t) {
    // A null texture is stored like any other value, so hasTexture() then says true while
    // getTexture() returns null.
    put(textures_, p, std::move(t), layout_, version_);
}

}  // namespace sl
