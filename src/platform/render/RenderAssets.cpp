// Loading and caching of render assets, and the scene field readers for them.
#include "platform/render/RenderAssets.h"

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/render/Picture.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sl {

namespace {

const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

bool hasExtension(const std::string& s) {
    return s.find('.') != std::string::npos;
}

std::string materialFile(const std::string& name) {
    return hasExtension(name) ? name : "materials/" + name + ".json";
}

// Runs a reader that throws LoadError; turns the error into "where: path: reason".
template <class F>
bool guarded(const std::string& where, std::string& error, World& world, F&& f) {
    LoadContext ctx(world.registry(), world.layers());
    ctx.setWorld(&world);
    try {
        f(ctx);
        return true;
    } catch (const LoadError& e) {
        error = where + ": " + (e.path.empty() ? "(top)" : e.path) + ": " + e.reason;
        return false;
    }
}

}  // namespace

MaterialPtr RenderAssets::material(const std::string& name, std::string& error) {
    const std::string file = materialFile(name);
    if (auto it = materials_.find(file); it != materials_.end()) return it->second;
    const Json* j = world_.content().json(file, error);
    if (!j) return nullptr;
    MaterialPtr m = parseMaterial(*j, world_.content().path(file), error);
    if (!m) return nullptr;
    m->name = file;
    materials_[file] = m;
    return m;
}

MaterialPtr RenderAssets::material(const Json& entry, std::string& error) {
    if (entry.is_string()) return material(entry.get<std::string>(), error);
    const std::string key = "inline:" + entry.dump();
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    MaterialPtr m = parseMaterial(entry, "material", error);
    if (!m) return nullptr;
    m->name = "(in place)";
    materials_[key] = m;
    return m;
}

MaterialPtr RenderAssets::parseMaterial(const Json& j, const std::string& where,
                                        std::string& error) {
    auto m = std::make_shared<Material>();
    const bool ok = guarded(where, error, world_, [&](LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("a material is an object with \"shader\"");
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope s(ctx, it.key());
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "shader") {
                if (!v.is_string() || v.get<std::string>().empty()) ctx.fail("a shader name");
                m->setShader(v.get<std::string>());
            } else if (k == "queue") {
                const std::string q = v.is_string() ? v.get<std::string>() : "";
                if (q == "background")
                    m->queue = RenderQueue::Background;
                else if (q == "opaque")
                    m->queue = RenderQueue::Opaque;
                else if (q == "transparent")
                    m->queue = RenderQueue::Transparent;
                else if (q == "overlay")
                    m->queue = RenderQueue::Overlay;
                else
                    ctx.fail("background, opaque, transparent or overlay");
            } else if (k == "blend") {
                const std::string b = v.is_string() ? v.get<std::string>() : "";
                if (b == "none")
                    m->blend = BlendMode::None;
                else if (b == "alpha")
                    m->blend = BlendMode::Alpha;
                else if (b == "additive")
                    m->blend = BlendMode::Additive;
                else
                    ctx.fail("none, alpha or additive");
            } else if (k == "cull" || k == "depthWrite" || k == "depthTest") {
                bool b = true;
                FieldCodec<bool>::load(b, v, ctx);
                (k == "cull" ? m->cullBack : k == "depthWrite" ? m->depthWrite : m->depthTest) = b;
            } else if (k == "colors" || k == "floats" || k == "textures") {
                if (!v.is_object()) ctx.fail("an object of property name to value");
                for (auto p = v.begin(); p != v.end(); ++p) {
                    PathScope sp(ctx, p.key());
                    if (k == "colors") {
                        Color c;
                        FieldCodec<Color>::load(c, p.value(), ctx);
                        m->setColor(p.key(), c);
                    } else if (k == "floats") {
                        float f = 0;
                        FieldCodec<float>::load(f, p.value(), ctx);
                        m->setFloat(p.key(), f);
                    } else {
                        TexturePtr t;
                        FieldCodec<TexturePtr>::load(t, p.value(), ctx);
                        m->setTexture(p.key(), t);
                    }
                }
            } else {
                ctx.fail(
                    "unknown key of a material (shader, queue, blend, cull, depthWrite, "
                    "depthTest, colors, floats, textures)");
            }
        }
        if (m->shader().empty()) ctx.fail("a material names its \"shader\"");
        // Transparent queues blend unless the file says otherwise.
        if (m->queue >= RenderQueue::Transparent && !j.contains("blend"))
            m->blend = BlendMode::Alpha;
        if (m->queue >= RenderQueue::Transparent && !j.contains("depthWrite"))
            m->depthWrite = false;
    });
    return ok ? m : nullptr;
}

MeshPtr RenderAssets::mesh(const Json& entry, std::string& error) {
    std::string key = entry.is_string() ? entry.get<std::string>() : "inline:" + entry.dump();
    if (entry.is_string() && !primitives::isKind(key) && !hasExtension(key))
        key = "meshes/" + key + ".json";
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshPtr m;
    if (entry.is_string() && primitives::isKind(key)) {
        PrimitiveShape p;
        p.kind = key;
        m = std::make_shared<Mesh>(*primitives::make(p));
    } else if (entry.is_string()) {
        const Json* j = world_.content().json(key, error);
        if (!j) return nullptr;
        m = parseMesh(*j, world_.content().path(key), error);
    } else {
        m = parseMesh(entry, "mesh", error);
    }
    if (!m) return nullptr;
    meshes_[key] = m;
    return m;
}

MeshPtr RenderAssets::parseMesh(const Json& j, const std::string& where, std::string& error) {
    if (meshDepth_ > 8) {
        error = where + ": meshes include each other too deeply";
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    ++meshDepth_;
    const bool ok = guarded(where, error, world_, [&](LoadContext& ctx) {
        if (!j.is_object())
            ctx.fail("a mesh is an object (\"parts\", or \"vertices\" and \"triangles\")");
        auto part = [&](const Json& p) {
            if (!p.is_object()) ctx.fail("a part is an object");
            PrimitiveShape entry;
            Vec3 position(0), scale(1);
            Quat rotation = identityRotation();
            Color tint = Color::white();
            MeshPtr sub;
            for (auto it = p.begin(); it != p.end(); ++it) {
                PathScope s(ctx, it.key());
                const std::string& k = it.key();
                if (k == "primitive") {
                    FieldCodec<std::string>::load(entry.kind, it.value(), ctx);
                    if (!primitives::isKind(entry.kind))
                        ctx.fail(
                            "unknown primitive (box, bevelledBox, cylinder, cone, sphere, "
                            "capsule, wedge, quad)");
                } else if (k == "mesh") {
                    std::string e;
                    sub = mesh(it.value(), e);
                    if (!sub) ctx.fail(e);
                } else if (k == "size")
                    FieldCodec<Vec3>::load(entry.size, it.value(), ctx);
                else if (k == "bevel")
                    FieldCodec<float>::load(entry.bevel, it.value(), ctx);
                else if (k == "segments")
                    FieldCodec<int>::load(entry.segments, it.value(), ctx);
                else if (k == "color")
                    FieldCodec<Color>::load(tint, it.value(), ctx);
                else if (k == "position")
                    FieldCodec<Vec3>::load(position, it.value(), ctx);
                else if (k == "rotation")
                    FieldCodec<Quat>::load(rotation, it.value(), ctx);
                else if (k == "scale")
                    FieldCodec<Vec3>::load(scale, it.value(), ctx);
                else
                    ctx.fail(
                        "unknown key of a mesh part (primitive, mesh, size, bevel, segments, "
                        "color, position, rotation, scale)");
            }
            const Mat4 placement = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
                                   glm::scale(Mat4(1.0f), scale);
            if (sub) {
                m->append(*sub, placement, tint);
            } else {
                if (!p.contains("primitive"))
                    ctx.fail("a part names a \"primitive\" or a \"mesh\"");
                m->append(*primitives::make(entry), placement, tint);
            }
        };
        if (j.contains("primitive")) {
            part(j);
            return;
        }
        std::vector<Vec3> verts, norms;
        std::vector<Color> cols;
        std::vector<Vec2> uvs;
        std::vector<int> tris;
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope s(ctx, it.key());
            const std::string& k = it.key();
            if (k == "parts") {
                if (!it.value().is_array()) ctx.fail("a list of parts");
                for (size_t i = 0; i < it.value().size(); ++i) {
                    PathScope si(ctx, i);
                    part(it.value()[i]);
                }
            } else if (k == "vertices")
                FieldCodec<std::vector<Vec3>>::load(verts, it.value(), ctx);
            else if (k == "normals")
                FieldCodec<std::vector<Vec3>>::load(norms, it.value(), ctx);
            else if (k == "colors")
                FieldCodec<std::vector<Color>>::load(cols, it.value(), ctx);
            else if (k == "uv")
                FieldCodec<std::vector<Vec2>>::load(uvs, it.value(), ctx);
            else if (k == "triangles")
                FieldCodec<std::vector<int>>::load(tris, it.value(), ctx);
            else
                ctx.fail("unknown key of a mesh (parts, vertices, normals, colors, uv, triangles)");
        }
        if (tris.size() % 3 != 0) ctx.fail("triangles: three indices per triangle");
        for (size_t i = 0; i < tris.size(); ++i)
            if (tris[i] < 0 || static_cast<size_t>(tris[i]) >= verts.size()) {
                PathScope s(ctx, "triangles");
                PathScope si(ctx, i);
                ctx.fail("index outside the vertices");
            }
        auto check = [&](size_t n, const char* what) {
            if (n != 0 && n != verts.size()) {
                PathScope s(ctx, what);
                ctx.fail("one entry per vertex");
            }
        };
        check(norms.size(), "normals");
        check(cols.size(), "colors");
        check(uvs.size(), "uv");
        if (!verts.empty()) {
            Mesh own;
            own.vertices = verts;
            own.normals = norms;
            own.colors = cols;
            own.uv = uvs;
            for (int t : tris)
                own.triangles.push_back(static_cast<uint32_t>(t));
            own.complete();
            m->append(own);
        }
    });
    --meshDepth_;
    if (!ok) return nullptr;
    m->complete();
    return m;
}

TexturePtr RenderAssets::texture(const std::string& name, std::string& error) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TexturePtr t;
    if (name.rfind("builtin:", 0) == 0) {
        t = Texture::builtin(name.substr(8));
        if (!t) error = "unknown built-in image " + name + " (white, circle, rounded, softDot)";
    } else if (name.find("..") != std::string::npos || (!name.empty() && name[0] == '/')) {
        // Content names stay inside the content folder.
        error = name + ": an image is named by its place in the content folder";
    } else if (isPicture(name)) {
        t = picture(name, error);
    } else {
        t = Texture::fromFile(world_.content().path(name), error);
    }
    if (!t) return nullptr;
    textures_[name] = t;
    return t;
}

bool RenderAssets::isPicture(const std::string& name) {
    return name.rfind("pictures/", 0) == 0 && name.size() > 5 &&
           name.compare(name.size() - 5, 5, ".json") == 0;
}

TexturePtr RenderAssets::picture(const std::string& name, std::string& error) {
    const Json* recipe = world_.content().json(name, error);
    if (!recipe) return nullptr;
    auto t = std::make_shared<Texture>();
    t->name = name;
    Vec4 border;
    if (!drawPicture(*recipe, *t, border, error)) {
        error = world_.content().path(name) + ": " + error;
        return nullptr;
    }
    pictureBorders_[name] = border;
    return t;
}

SpritePtr RenderAssets::sprite(const Json& entry, std::string& error) {
    const std::string key = entry.is_string() ? entry.get<std::string>() : "inline:" + entry.dump();
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    const bool ok = guarded("sprite", error, world_, [&](LoadContext& ctx) {
        std::string tex;
        if (entry.is_string()) {
            tex = entry.get<std::string>();
        } else {
            if (!entry.is_object() || !entry.contains("texture"))
                ctx.fail("a sprite is an image name or {\"texture\": ..., \"rect\": ...}");
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                PathScope p(ctx, it.key());
                if (it.key() == "texture")
                    FieldCodec<std::string>::load(tex, it.value(), ctx);
                else if (it.key() == "rect")
                    FieldCodec<Vec4>::load(s->rect, it.value(), ctx);
                else if (it.key() == "border")
                    FieldCodec<Vec4>::load(s->border, it.value(), ctx);
                else
                    ctx.fail("unknown key of a sprite (texture, rect, border)");
            }
        }
        std::string e;
        s->texture = texture(tex, e);
        if (!s->texture) ctx.fail(e);
        s->name = tex;
        if (s->rect.z <= 0 || s->rect.w <= 0)
            s->rect = Vec4(0, 0, static_cast<float>(s->texture->width),
                           static_cast<float>(s->texture->height));
        if (tex == "builtin:rounded" && !entry.is_object()) s->border = Vec4(24, 24, 24, 24);
        if (auto b = pictureBorders_.find(tex); b != pictureBorders_.end() && !entry.is_object())
            s->border = b->second;
    });
    if (!ok) return nullptr;
    sprites_[key] = s;
    return s;
}

FontPtr RenderAssets::font(const std::string& name, std::string& error) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "\"" + name + "\": a font is named without a folder (DejaVuSans, DejaVuSans-Bold)";
        return nullptr;
    }
    const std::string base = hasExtension(name) ? name : name + ".ttf";
    std::string path = world_.content().path("fonts/" + base);
    if (!files::exists(path)) path = files::join(kSystemFontDir, base);
    FontPtr f = Font::fromFile(path, error);
    if (!f) return nullptr;
    f->name = name;
    fonts_[name] = f;
    return f;
}

FontPtr RenderAssets::defaultFont() {
    std::string error;
    return font("DejaVuSans", error);
}

bool RenderAssets::shaderSource(const std::string& shader, std::string& out, std::string& error) {
    if (auto it = shaders_.find(shader); it != shaders_.end()) {
        out = it->second;
        return true;
    }
    const std::string file = "shaders/" + shader + ".glsl";
    if (shader.find('/') != std::string::npos || !world_.content().readText(file, out)) {
        error = world_.content().path(file) + ": cannot be read";
        return false;
    }
    if (!expandIncludes(file, out, 0, error)) return false;
    shaders_[shader] = out;
    return true;
}

bool RenderAssets::expandIncludes(const std::string& file, std::string& text, int depth,
                                  std::string& error) {
    // Shared stages live in their own files: a line `#include "Name.glsl"` takes that file in.
    const std::string directive = "#include \"";
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind(directive, 0) == 0) {
            const size_t close = line.find('"', directive.size());
            const std::string name = close == std::string::npos
                                         ? ""
                                         : line.substr(directive.size(), close - directive.size());
            std::string included;
            if (depth > 3 || name.empty() || name.find('/') != std::string::npos ||
                !world_.content().readText("shaders/" + name, included) ||
                !expandIncludes("shaders/" + name, included, depth + 1, error)) {
                if (error.empty())
                    error = world_.content().path(file) + ": cannot include \"" + name + "\"";
                return false;
            }
            out += included;
            if (!included.empty() && included.back() != '\n') out += '\n';
        } else {
            out += line;
            out += '\n';
        }
        start = end + 1;
    }
    text = std::move(out);
    return true;
}

namespace detail {
RenderAssets& assetsFor(LoadContext& ctx) {
    if (!ctx.world()) ctx.fail("assets are read with a world");
    return ctx.world()->system<RenderAssets>();
}
}  // namespace detail

void FieldCodec<MaterialPtr>::load(MaterialPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string() && !j.is_object()) ctx.fail("expected a material name, got " + j.dump());
    std::string error;
    v = detail::assetsFor(ctx).material(j, error);
    if (!v) ctx.fail(error);
}

void FieldCodec<MeshPtr>::load(MeshPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string() && !j.is_object()) ctx.fail("expected a mesh, got " + j.dump());
    std::string error;
    v = detail::assetsFor(ctx).mesh(j, error);
    if (!v) ctx.fail(error);
}

void FieldCodec<TexturePtr>::load(TexturePtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected an image name, got " + j.dump());
    std::string error;
    v = detail::assetsFor(ctx).texture(j.get<std::string>(), error);
    if (!v) ctx.fail(error);
}

void FieldCodec<SpritePtr>::load(SpritePtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string error;
    v = detail::assetsFor(ctx).sprite(j, error);
    if (!v) ctx.fail(error);
}

void FieldCodec<FontPtr>::load(FontPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected a font name, got " + j.dump());
    std::string error;
    v = detail::assetsFor(ctx).font(j.get<std::string>(), error);
    if (!v) ctx.fail(error);
}

}  // namespace sl
