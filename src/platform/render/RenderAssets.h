// Render assets of a world's content folder, loaded once and shared: materials
// (content/materials/*.json), meshes (content/meshes/*.json, or a primitive written in place),
// textures and sprites (PNG files or built-in images), fonts (content/fonts/*.ttf, else the
// system's DejaVu fonts) and shader bodies (content/shaders/*.glsl). Needs no GPU: headless
// runs and tests read and write material properties like the game does in a window.
//
// Scene fields of these types (std::shared_ptr<Material>, <Mesh>, <Texture>, <Sprite>, <Font>)
// are read by the field readers below: a file name, a short name, or an object written in place.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace sl {

class RenderAssets : public WorldSystem {
public:
    explicit RenderAssets(World& world) : world_(world) {}

    // "Sky" means materials/Sky.json; "materials/Sky.json" is the same file. An object is a
    // material written in place (same keys as a file). nullptr with `error` on a fault.
    MaterialPtr material(const std::string& name, std::string& error);
    MaterialPtr material(const Json& entry, std::string& error);
    // A mesh file ("Tile" or "meshes/Tile.json"), a primitive kind ("bevelledBox"), or an
    // object: a primitive entry {"primitive": ..., "size": ...} or a mesh {"parts": [...]}.
    MeshPtr mesh(const Json& entry, std::string& error);
    // "textures/a.png" (a file in content), "builtin:white", or a picture drawn from its recipe
    // ("pictures/lock.json", see Picture.h).
    TexturePtr texture(const std::string& name, std::string& error);
    // As texture(), or {"texture": ..., "rect": [x, y, w, h], "border": [l, b, r, t]}.
    SpritePtr sprite(const Json& entry, std::string& error);
    // "DejaVuSans": content/fonts/DejaVuSans.ttf, else the system DejaVu folder.
    FontPtr font(const std::string& name, std::string& error);
    // The interface's default font (DejaVu Sans), or nullptr when no font file exists.
    FontPtr defaultFont();
    bool shaderSource(const std::string& shader, std::string& out, std::string& error);

private:
    static bool isPicture(const std::string& name);
    TexturePtr picture(const std::string& name, std::string& error);
    bool expandIncludes(const std::string& file, std::string& text, int depth, std::string& error);

public:
    // Builds a material from a parsed file; `where` names it in messages.
    MaterialPtr parseMaterial(const Json& j, const std::string& where, std::string& error);
    MeshPtr parseMesh(const Json& j, const std::string& where, std::string& error);

private:
    World& world_;
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, MeshPtr> meshes_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, SpritePtr> sprites_;
    std::map<std::string, FontPtr> fonts_;
    std::map<std::string, Vec4> pictureBorders_;  // nine-slice borders of drawn pictures
    std::map<std::string, std::string> shaders_;
    int meshDepth_ = 0;
};

namespace detail {
// The world of the file being read, or nullptr after a fault: asset fields need one.
RenderAssets* assetsFor(LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<MaterialPtr> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(MaterialPtr& v, const Json& j, LoadContext& ctx);
    static void visitRefs(MaterialPtr&, const Registry&, const std::function<void(RefBase&)>&) {}
};
template <>
struct FieldCodec<MeshPtr> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(MeshPtr& v, const Json& j, LoadContext& ctx);
    static void visitRefs(MeshPtr&, const Registry&, const std::function<void(RefBase&)>&) {}
};
template <>
struct FieldCodec<TexturePtr> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(TexturePtr& v, const Json& j, LoadContext& ctx);
    static void visitRefs(TexturePtr&, const Registry&, const std::function<void(RefBase&)>&) {}
};
template <>
struct FieldCodec<SpritePtr> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(SpritePtr& v, const Json& j, LoadContext& ctx);
    static void visitRefs(SpritePtr&, const Registry&, const std::function<void(RefBase&)>&) {}
};
template <>
struct FieldCodec<FontPtr> {
    static constexpr FieldKind kind = FieldKind::String;
    static bool load(FontPtr& v, const Json& j, LoadContext& ctx);
    static void visitRefs(FontPtr&, const Registry&, const std::function<void(RefBase&)>&) {}
};

}  // namespace sl
