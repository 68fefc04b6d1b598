// Loading and caching of render assets, and the scene field readers for them.
#include "platform/render/RenderAssets.h"

#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/render/Picture.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sl {

namespace {

// Searched by font() when the content folder has no such file.
const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

bool hasExtension(const std::string& s) {
    // A dot anywhere counts, even in a folder name, and then the caller takes the name as a path
    // in the content folder.
    return s.find('.') != std::string::npos;
}

std::string materialFile(const std::string& name) {
    // "wood" becomes "materials/wood.json", while "materials/wood.json" stays as it is, so both
    // spellings reach the same cache entry.
    return hasExtension(name) ? name : "materials/" + name + ".json";
}

// Runs a reader on a fresh context; its fault becomes "where: path: reason".
template <class F>
bool guarded(const std::string& where, std::string& error, World& world, F&& f) {
    LoadContext ctx(world.registry(), world.layers(), where);
    // Readers of nested assets, such as a material's textures, find this RenderAssets through the
    // context's world and fail without it.
    ctx.setWorld(&world);
    if (f(ctx)) return true;
    error = ctx.error().message();
    return false;
}

}  // namespace

// Returns the shared material for a file, read on first use. Callers get the same object, so a
// change made through one pointer shows for the others. A failure is not cached, and the next call
// tries the file again.
MaterialPtr RenderAssets::material(const std::string& name, std::string& error) {
    const std::string file = materialFile(name);
    if (auto it = materials_.find(file); it != materials_.end()) return it->second;
    ReadError fault;
    const Json* j = world_.content().json(file, fault);
    if (!j) {
        error = fault.message();
        return nullptr;
    }
    // The content path is passed as the place, so a fault inside the JSON names the file it came
    // from.
    MaterialPtr m = parseMaterial(*j, world_.content().path(file), error);
    if (!m) return nullptr;
    m->name = file;
    materials_[file] = m;
    return m;
}

MaterialPtr RenderAssets::material(const Json& entry, std::string& error) {
    if (entry.is_string()) return material(entry.get<std::string>(), error);
    // The entry's own text is the key, so two identical inline materials share one object. The
    // prefix keeps these keys apart from file names.
    const std::string key = "inline:" + entry.dump();
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    MaterialPtr m = parseMaterial(entry, "material", error);
    if (!m) return nullptr;
    m->name = "(in place)";
    materials_[key] = m;
    return m;
}

// Builds a material from JSON without touching the cache; the two material() overloads store it.
// The reader stops at the first fault, and a half-filled material is dropped.
MaterialPtr RenderAssets::parseMaterial(const Json& j, const std::string& where,
                                        std::string& error) {
    auto m = std::make_shared<Material>();
    const bool ok = guarded(where, error, world_, [&](LoadContext& ctx) {
        const JsonObject o(ctx, j,
                           {"shader", "queue", "blend", "cull", "depthWrite", "depthTest", "colors",
                            "floats", "textures"},
                           "unknown key of a material (shader, queue, blend, cull, depthWrite, "
                           "depthTest, colors, floats, textures)");
        // Reads a key whose value is one of a fixed set of words. An absent key is no fault and
        // leaves the material's default; the PathScope puts the key into the message of a fault.
        const auto name = [&](const char* key, auto names, auto& out) {
            const Json* v = o.find(key);
            PathScope s(ctx, key);
            return !v || ctx.readName(*v, names, out, key);
        };
        using Queue = std::initializer_list<std::pair<std::string_view, RenderQueue>>;
        using Blend = std::initializer_list<std::pair<std::string_view, BlendMode>>;
        // An object of property name to value, each read as a scene field of its type.
        const auto properties = [&](const char* key, auto value, auto set) {
            const Json* v = o.find(key);
            if (!v) return true;
            PathScope s(ctx, key);
            if (!v->is_object()) return ctx.fail("an object of property name to value");
            for (auto p = v->begin(); p != v->end(); ++p) {
                PathScope sp(ctx, p.key());
                // The type of value selects the codec. For textures this leads back into texture()
                // of the same RenderAssets, so images named here are loaded and cached along the
                // way.
                if (!FieldCodec<decltype(value)>::load(value, p.value(), ctx)) return false;
                (m.get()->*set)(p.key(), value);
            }
            return true;
        };
        std::string shader;
        // The chain stops at the first reader that fails, which leaves its message in the context.
        // A failed check for unknown keys shows up as !o.
        if (!o || !o.optional("shader", shader) ||
            !name("queue",
                  Queue{{"background", RenderQueue::Background},
                        {"opaque", RenderQueue::Opaque},
                        {"transparent", RenderQueue::Transparent},
                        {"overlay", RenderQueue::Overlay}},
                  m->queue) ||
            !name("blend",
                  Blend{{"none", BlendMode::None},
                        {"alpha", BlendMode::Alpha},
                        {"additive", BlendMode::Additive},
                        {"multiply", BlendMode::Multiply}},
                  m->blend) ||
            !o.optional("cull", m->cullBack) || !o.optional("depthWrite", m->depthWrite) ||
            !o.optional("depthTest", m->depthTest))
            return false;
        using ColorSetter = void (Material::*)(const std::string&, const Color&);
        // The second argument only supplies the type to read; its value is overwritten before the
        // setter is called.
        if (!properties("colors", Color(), static_cast<ColorSetter>(&Material::setColor)) ||
            !properties("floats", 0.0f, &Material::setFloat) ||
            !properties("textures", TexturePtr(), &Material::setTexture))
            return false;
        // The key is read as optional, so a missing one and an empty one are both refused here.
        if (shader.empty()) return ctx.fail("a material names its \"shader\"");
        m->setShader(shader);
        // Transparent queues blend unless the file says otherwise.
        if (m->queue >= RenderQueue::Transparent && !o.has("blend")) m->blend = BlendMode::Alpha;
        // The comparison relies on the order of RenderQueue and takes in the overlay queue too. It
        // asks whether the key is present rather than what it holds, so an explicit true is kept.
        if (m->queue >= RenderQueue::Transparent && !o.has("depthWrite")) m->depthWrite = false;
        return true;
    });
    return ok ? m : nullptr;
}

// Accepts a primitive's name, a file name or an inline object. "box" stays "box", "rock" becomes
// "meshes/rock.json", and a name with a dot is used as a path. Primitive names win over files, so
// a file meshes/box.json is reached only by its full path.
MeshPtr RenderAssets::mesh(const Json& entry, std::string& error) {
    std::string key = entry.is_string() ? entry.get<std::string>() : "inline:" + entry.dump();
    if (entry.is_string() && !primitives::isKind(key) && !hasExtension(key))
        key = "meshes/" + key + ".json";
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshPtr m;
    if (entry.is_string() && primitives::isKind(key)) {
        PrimitiveShape p;
        p.kind = key;
        // The dereference relies on the isKind check above. The mesh has the defaults of
        // PrimitiveShape, so "box" is a white unit cube.
        m = std::make_shared<Mesh>(*primitives::make(p));
    } else if (entry.is_string()) {
        ReadError fault;
        const Json* j = world_.content().json(key, fault);
        if (!j) {
            error = fault.message();
            return nullptr;
        }
        m = parseMesh(*j, world_.content().path(key), error);
    } else {
        m = parseMesh(entry, "mesh", error);
    }
    if (!m) return nullptr;
    // Stored only once the mesh is complete. A mesh that includes itself is therefore not found in
    // the cache while it is being read, and the depth limit in parseMesh ends the recursion.
    meshes_[key] = m;
    return m;
}

MeshPtr RenderAssets::parseMesh(const Json& j, const std::string& where, std::string& error) {
    // Counts the parseMesh calls in progress, which nest through part and mesh(). Depths 0 to 8
    // are read and the next is refused, so a cycle of includes ends in an error and not in a stack
    // overflow.
    if (meshDepth_ > 8) {
        error = where + ": meshes include each other too deeply";
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    // Raised only after the early return above and lowered once the reader is done, whether it
    // succeeded or not, so the count stays balanced.
    ++meshDepth_;
    const bool ok = guarded(where, error, world_, [&](LoadContext& ctx) {
        if (!j.is_object())
            return ctx.fail("a mesh is an object (\"parts\", or \"vertices\" and \"triangles\")");
        // Reads one placed piece and appends it to m. It serves the entries of "parts" and also a
        // whole mesh written as a single primitive.
        auto part = [&](const Json& p) {
            const JsonObject o(ctx, p,
                               {"primitive", "mesh", "size", "bevel", "segments", "color", "smooth",
                                "position", "rotation", "scale"},
                               "unknown key of a mesh part (primitive, mesh, size, bevel, "
                               "segments, color, smooth, position, rotation, scale)");
            PrimitiveShape entry;
            Vec3 position(0), scale(1);
            Quat rotation = identityRotation();
            Color tint = Color::white();
            float smooth = 0;
            MeshPtr sub;
            if (!o || !o.optional("primitive", entry.kind) || !o.optional("size", entry.size) ||
                !o.optional("bevel", entry.bevel) || !o.optional("segments", entry.segments) ||
                !o.optional("smooth", smooth) || !o.optional("position", position) ||
                !o.optional("scale", scale))
                return false;
            // The kind must be known before make is dereferenced further down.
            if (o.has("primitive") && !primitives::isKind(entry.kind)) {
                PathScope s(ctx, "primitive");
                return ctx.fail(
                    "unknown primitive (box, bevelledBox, cylinder, cone, sphere, capsule, "
                    "wedge, quad)");
            }
            if (const Json* c = o.find("color")) {
                PathScope s(ctx, "color");
                if (!FieldCodec<Color>::load(tint, *c, ctx)) return false;
            }
            if (const Json* r = o.find("rotation")) {
                PathScope s(ctx, "rotation");
                if (!FieldCodec<Quat>::load(rotation, *r, ctx)) return false;
            }
            if (const Json* inner = o.find("mesh")) {
                PathScope s(ctx, "mesh");
                std::string e;
                // The inner mesh is read on a context of its own, so its fault arrives as finished
                // text and is reported again under this part's path.
                sub = mesh(*inner, e);
                if (!sub) return ctx.fail(e);
            }
            // Applies to a vertex from right to left: scale, rotation, then translation. With
            // scale 2, no rotation and position (0, 3, 0), the vertex (1, 0, 0) lands on (2, 3,
            // 0).
            const Mat4 placement = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
                                   glm::scale(Mat4(1.0f), scale);
            // An included mesh takes precedence over a primitive in the same part. Only placement
            // and colour apply to it; size, bevel, segments and smooth are read but have no
            // effect.
            if (sub) {
                m->append(*sub, placement, tint);
            } else {
                // The default kind is "box", so without this check a part that names nothing would
                // turn into a box.
                if (!o.has("primitive"))
                    return ctx.fail("a part names a \"primitive\" or a \"mesh\"");
                Mesh shape = *primitives::make(entry);
                // Smoothing comes before the append, so it sees this part alone and not the
                // neighbours already in m.
                if (smooth > 0) shape.smoothNormals(smooth);
                m->append(shape, placement, tint);
            }
            return true;
        };
        // Short form: {"primitive": "box", "size": [1, 2, 1]} is a mesh by itself, without a
        // "parts" list.
        if (j.contains("primitive")) return part(j);
        const JsonObject o(ctx, j, {"parts", "vertices", "normals", "colors", "uv", "triangles"},
                           "unknown key of a mesh (parts, vertices, normals, colors, uv, "
                           "triangles)");
        std::vector<Vec3> verts, norms;
        std::vector<Color> cols;
        std::vector<Vec2> uvs;
        std::vector<int> tris;
        // The type of the list selects the codec. An absent key leaves the list empty.
        const auto list = [&](const char* key, auto& out) {
            const Json* v = o.find(key);
            PathScope s(ctx, key);
            return !v || FieldCodec<std::decay_t<decltype(out)>>::load(out, *v, ctx);
        };
        if (!o || !o.each("parts", part) || !list("vertices", verts) || !list("normals", norms) ||
            !list("colors", cols) || !list("uv", uvs) || !list("triangles", tris))
            return false;
        if (tris.size() % 3 != 0) return ctx.fail("triangles: three indices per triangle");
        // With three vertices, [0, 1, 3] fails at entry 2. Without vertices no index passes, so a
        // list of triangles alone is refused here. Negative values are tested before the cast to
        // an unsigned type.
        for (size_t i = 0; i < tris.size(); ++i)
            if (tris[i] < 0 || static_cast<size_t>(tris[i]) >= verts.size()) {
                PathScope s(ctx, "triangles");
                PathScope si(ctx, i);
                return ctx.fail("index outside the vertices");
            }
        // A list of per-vertex data may be left out or must match the vertices in number.
        auto check = [&](size_t n, const char* what) {
            if (n == 0 || n == verts.size()) return true;
            PathScope s(ctx, what);
            return ctx.fail("one entry per vertex");
        };
        if (!check(norms.size(), "normals") || !check(cols.size(), "colors") ||
            !check(uvs.size(), "uv"))
            return false;
        if (!verts.empty()) {
            // The entry's own geometry is built apart from the parts already in m, because the
            // indices in the file count from its own first vertex.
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
        return true;
    });
    --meshDepth_;
    if (!ok) return nullptr;
    m->complete();
    return m;
}

TexturePtr RenderAssets::texture(const std::string& name, std::string& error) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Stays null in a branch that refuses the name, and the check at the end then returns without
    // caching. The test for ".." comes before the picture and file branches, so it covers both.
    TexturePtr t;
    if (name.rfind("builtin:", 0) == 0) {
        // 8 is the length of "builtin:".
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
    // Only JSON files under pictures/ count as recipes: "pictures/star.json" is drawn, while
    // "pictures/star.png" is loaded as an image file.
    return name.rfind("pictures/", 0) == 0 && name.size() > 5 &&
           name.compare(name.size() - 5, 5, ".json") == 0;
}

TexturePtr RenderAssets::picture(const std::string& name, std::string& error) {
    ReadError fault;
    const Json* recipe = world_.content().json(name, fault);
    if (!recipe) {
        error = fault.message();
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    Vec4 border;
    if (!drawPicture(*recipe, *t, border, error)) {
        // drawPicture reports the place inside the recipe; the file is put in front of it here.
        error = world_.content().path(name) + ": " + error;
        return nullptr;
    }
    // Kept beside the texture cache under the same name, because sprite() needs the border also
    // when the texture is already cached.
    pictureBorders_[name] = border;
    return t;
}

// Makes a sprite from an image name or an object, and caches it under the name or the object's
// text. The texture is loaded first, since the default rect needs its size and loading a picture
// records its border.
SpritePtr RenderAssets::sprite(const Json& entry, std::string& error) {
    const std::string key = entry.is_string() ? entry.get<std::string>() : "inline:" + entry.dump();
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    const bool ok = guarded("sprite", error, world_, [&](LoadContext& ctx) {
        std::string tex;
        if (entry.is_string()) {
            tex = entry.get<std::string>();
        } else {
            const JsonObject o(ctx, entry, {"texture", "rect", "border"},
                               "unknown key of a sprite (texture, rect, border)");
            if (!o) return false;
            if (!o.has("texture"))
                return ctx.fail("a sprite is an image name or {\"texture\": ..., \"rect\": ...}");
            if (!o.optional("texture", tex) || !o.optional("rect", s->rect) ||
                !o.optional("border", s->border))
                return false;
        }
        std::string e;
        s->texture = texture(tex, e);
        if (!s->texture) return ctx.fail(e);
        s->name = tex;
        // A rect without a positive width and height means the whole image: a 64 by 32 texture
        // gives (0, 0, 64, 32).
        if (s->rect.z <= 0 || s->rect.w <= 0)
            s->rect = Vec4(0, 0, static_cast<float>(s->texture->width),
                           static_cast<float>(s->texture->height));
        // The built-in and picture borders apply only to a sprite given as a plain name. An object
        // keeps its own border, even when it leaves the key out.
        if (tex == "builtin:rounded" && !entry.is_object()) s->border = Vec4(24, 24, 24, 24);
        if (auto b = pictureBorders_.find(tex); b != pictureBorders_.end() && !entry.is_object())
            s->border = b->second;
        return true;
    });
    if (!ok) return nullptr;
    sprites_[key] = s;
    return s;
}

FontPtr RenderAssets::font(const std::string& name, std::string& error) {
    // The key is the name as given, so "DejaVuSans" and "DejaVuSans.ttf" are cached separately
    // though they lead to the same file.
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos) {
        error = "\"" + name + "\": a font is named without a folder (DejaVuSans, DejaVuSans-Bold)";
        return nullptr;
    }
    const std::string base = hasExtension(name) ? name : name + ".ttf";
    std::string path = world_.content().path("fonts/" + base);
    // A font in the content folder wins over the system's font of the same name.
    if (!files::exists(path)) path = files::join(kSystemFontDir, base);
    FontPtr f = Font::fromFile(path, error);
    if (!f) return nullptr;
    f->name = name;
    fonts_[name] = f;
    return f;
}

FontPtr RenderAssets::defaultFont() {
    // The reason is dropped; a caller sees only a null pointer when the font cannot be loaded.
    std::string error;
    return font("DejaVuSans", error);
}

// Hands out a shader's text with its includes expanded and caches that result, so a file is read
// once. On failure `out` may already hold the unexpanded text and must not be used.
bool RenderAssets::shaderSource(const std::string& shader, std::string& out, std::string& error) {
    if (auto it = shaders_.find(shader); it != shaders_.end()) {
        out = it->second;
        return true;
    }
    const std::string file = "shaders/" + shader + ".glsl";
    ReadError fault;
    if (shader.find('/') != std::string::npos) {
        error = world_.content().path(file) + ": cannot be read";
        return false;
    }
    if (!world_.content().readText(file, out, fault)) {
        error = fault.message();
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
    // The result is gathered here and moved into text only at the end, so a failure leaves text as
    // it was.
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // The directive must start the line; with a space in front it is copied like other text.
        if (line.rfind(directive, 0) == 0) {
            // Without a closing quote the name becomes empty, which the check below refuses.
            const size_t close = line.find('"', directive.size());
            const std::string name = close == std::string::npos
                                         ? ""
                                         : line.substr(directive.size(), close - directive.size());
            std::string included;
            ReadError fault;
            // The shader itself has depth 0. Files at depths 0 to 3 may include others, while an
            // include line at depth 4 fails, which also ends a cycle.
            if (depth > 3 || name.empty() || name.find('/') != std::string::npos ||
                !world_.content().readText("shaders/" + name, included, fault) ||
                !expandIncludes("shaders/" + name, included, depth + 1, error)) {
                // A message from a deeper level is kept, so the error names the file where the
                // include went wrong.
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
        // When the last line has no line break this passes the end of the text and stops the loop.
        // The line still gets a break in the output.
        start = end + 1;
    }
    text = std::move(out);
    return true;
}

namespace detail {
// Reports the missing world itself, so a caller that gets null only has to return false.
RenderAssets* assetsFor(LoadContext& ctx) {
    if (!ctx.world()) {
        ctx.fail("assets are read with a world");
        return nullptr;
    }
    return &ctx.world()->system<RenderAssets>();
}
}  // namespace detail

// An explicit null clears the field. The last line covers both failures: without assets the fault
// is already in the context, and a null result adds the loader's message.
bool FieldCodec<MaterialPtr>::load(MaterialPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string() && !j.is_object())
        return ctx.fail("expected a material name, got " + excerpt(j));
    RenderAssets* assets = detail::assetsFor(ctx);
    std::string error;
    if (assets) v = assets->material(j, error);
    return assets && (v || ctx.fail(error));
}

bool FieldCodec<MeshPtr>::load(MeshPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    // The type is checked before the lookup, so a number or a list gets this message and never
    // becomes a cache key.
    if (!j.is_string() && !j.is_object()) return ctx.fail("expected a mesh, got " + excerpt(j));
    RenderAssets* assets = detail::assetsFor(ctx);
    std::string error;
    if (assets) v = assets->mesh(j, error);
    return assets && (v || ctx.fail(error));
}

bool FieldCodec<TexturePtr>::load(TexturePtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    // Unlike materials and meshes, an image has no inline form; a recipe has to be a file under
    // pictures/.
    if (!j.is_string()) return ctx.fail("expected an image name, got " + excerpt(j));
    RenderAssets* assets = detail::assetsFor(ctx);
    std::string error;
    if (assets) v = assets->texture(j.get<std::string>(), error);
    return assets && (v || ctx.fail(error));
}

bool FieldCodec<SpritePtr>::load(SpritePtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    // No type check here: sprite() treats whatever is not a string as an object and reports its
    // faults.
    RenderAssets* assets = detail::assetsFor(ctx);
    std::string error;
    if (assets) v = assets->sprite(j, error);
    return assets && (v || ctx.fail(error));
}

bool FieldCodec<FontPtr>::load(FontPtr& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    // Only a bare name is accepted, and font() then applies its own rules against folders.
    if (!j.is_string()) return ctx.fail("expected a font name, got " + excerpt(j));
    RenderAssets* assets = detail::assetsFor(ctx);
    std::string error;
    if (assets) v = assets->font(j.get<std::string>(), error);
    return assets && (v || ctx.fail(error));
}

}  // namespace sl
