// OpenGL ES 3 backend. <GLES3/gl3.h> links directly against libGLESv2 (no loader); the web
// build maps the same calls onto WebGL 2.
#include "platform/backends/gles/GlesBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace sl {

namespace {
// These numbers tie the two halves together: createShader() binds the shader's attribute names to
// them before linking, and createMesh() points the vertex fields at the same numbers. So any mesh
// can be drawn with any program without looking attributes up again.
enum Attr { kPosition = 0, kNormal = 1, kColor = 2, kUV = 3 };

std::string infoLog(GLuint obj, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // GL counts the terminating zero in the length, and reports 0 when there is no log. The string
    // holds at least one character, so data() is always a real buffer, and the loop below trims
    // the zeros and line ends from its tail.
    std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (program)
        glGetProgramInfoLog(obj, len, nullptr, log.data());
    else
        glGetShaderInfoLog(obj, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// Returns 0 on failure, with the stage and the driver's log in error; the failed shader object is
// already deleted then. On success the caller owns the shader and must delete it.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage: " + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlesBackend::GlesBackend(Dialect dialect) : dialect_(dialect) {
    // A single opaque white texel, which draw() binds to samplers that were given no texture.
    // Multiplying by it changes nothing, so a shader needs no untextured variant.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // leave the texture incomplete, so a filter without mipmaps has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Winding and culled side are set once here; applyState() only switches culling on and off.
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside (left-handed space)
    glCullFace(GL_BACK);
    GLint max = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &max);
    maxSamples_ = max > 1 ? max : 1;
}

// Takes effect at the next beginFrame(), which also applies the context's limit. Values below 1
// become 1, which means no multisampling.
void GlesBackend::setMultisampling(int samples) {
    wantedSamples_ = samples < 1 ? 1 : samples;
}

// Deletes GL objects, so the context they were made in must still be current when the backend is
// destroyed.
GlesBackend::~GlesBackend() {
    for (auto& [id, p] : programs_)
        glDeleteProgram(p.id);
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
    releaseTarget(resolved_);
    releaseTarget(multisample_);
}

std::string GlesBackend::preamble(bool vertexStage) const {
    // The version directive has to come before anything else in the source, so a shader body must
    // not carry one itself.
    std::string p = dialect_ == Dialect::Es300
                        ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                        : "#version 330 core\n";
    p += vertexStage ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    // Restarts the numbering, so that line numbers in compile errors count from the top of the
    // body and not from the preamble.
    p += "#line 1\n";
    return p;
}

// Compiles one body twice, with VERTEX defined for the first pass and FRAGMENT for the second,
// then links the two. Returns an id for the other methods, or 0 with the shader's name and the log
// in error; the GL objects made so far are deleted on each failure path.
uint32_t GlesBackend::createShader(const std::string& name, const std::string& body,
                                   std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, preamble(true) + body, error);
    if (!vs) {
        error = name + ": " + error;
        return 0;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, preamble(false) + body, error);
    if (!fs) {
        glDeleteShader(vs);
        error = name + ": " + error;
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute locations are fixed at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(prog, kPosition, "aPosition");
    glBindAttribLocation(prog, kNormal, "aNormal");
    glBindAttribLocation(prog, kColor, "aColor");
    glBindAttribLocation(prog, kUV, "aUV");
    glLinkProgram(prog);
    // Shaders attached to a program are only marked for deletion and go away with it, so they can
    // be released here whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + ": link: " + infoLog(prog, true);
        glDeleteProgram(prog);
        return 0;
    }
    Program p;
    p.id = prog;
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so this one must be bound before its samplers are
    // assigned. The cached name is updated along with it, or draw() could skip a glUseProgram it
    // needs.
    glUseProgram(prog);
    currentProgram_ = prog;
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
        std::string n(buf, static_cast<size_t>(len));
        const GLint loc = glGetUniformLocation(prog, n.c_str());
        p.uniforms[n] = loc;
        // Each 2D sampler gets its own texture unit for the life of the program, in the order GL
        // lists them: the first gets 0, the next 1. The limit keeps units within 0 to 15, the
        // range of boundTexture_.
        if (type == GL_SAMPLER_2D && unit < 16) {
            glUniform1i(loc, unit);
            p.samplers[n] = unit++;
        }
    }
    static const char* const kBuiltinNames[kBuiltinCount] = {
        "uModel",  "uViewProj",    "uCameraPos",  "uTime", "uSkyBottom",
        "uSkyTop", "uSkyPosition", "uScreenSize", "uFog"};
    // Looks the built-in names up once, so that draw() needs no string lookups for them. The names
    // must stay in the order of the Builtin enum; -1 marks one the program doesn't use.
    for (int b = 0; b < kBuiltinCount; ++b) {
        auto it = p.uniforms.find(kBuiltinNames[b]);
        p.builtin[b] = it == p.uniforms.end() ? -1 : it->second;
    }
    // Shaders, meshes and textures draw their ids from one counter that starts at 1, which leaves
    // 0 free to signal failure.
    const uint32_t id = next_++;
    programs_[id] = std::move(p);
    return id;
}

// The slot is the GL uniform location and belongs to this program alone. An unknown shader or name
// gives -1, a location that the glUniform calls silently ignore.
int GlesBackend::uniformSlot(uint32_t shader, const std::string& name) {
    auto p = programs_.find(shader);
    if (p == programs_.end()) return -1;
    auto it = p->second.uniforms.find(name);
    return it == p->second.uniforms.end() ? -1 : it->second;
}

// Returns the unit createShader() assigned, to be put into a draw call's texture binding. It is -1
// for an unknown shader and for a name that isn't an active 2D sampler.
int GlesBackend::textureUnit(uint32_t shader, const std::string& name) {
    auto p = programs_.find(shader);
    if (p == programs_.end()) return -1;
    auto it = p->second.samplers.find(name);
    return it == p->second.samplers.end() ? -1 : it->second;
}

// Makes an empty mesh and records its vertex layout once. Its count stays 0, and draw() skips it,
// until updateMesh() supplies indices.
uint32_t GlesBackend::createMesh() {
    MeshBuffers m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The vertex array remembers the index buffer bound while it is bound itself, and each
    // attribute pointer captures the current GL_ARRAY_BUFFER. Hence both buffers are bound after
    // the vertex array and before the pointers are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound so that a later index buffer binding can't alter this mesh's vertex array.
    glBindVertexArray(0);
    const uint32_t id = next_++;
    meshes_[id] = m;
    return id;
}

void GlesBackend::updateMesh(uint32_t mesh, const std::vector<Vertex>& vertices,
                             const std::vector<uint32_t>& indices) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    MeshBuffers& m = it->second;
    // Binding the vertex array brings its index buffer with it. The vertex buffer binding isn't
    // part of that state, so it is bound by hand on the next line.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // Replaces the whole storage, so the mesh may grow or shrink freely. The buffer keeps its
    // name, so the attribute pointers set in createMesh() stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    m.count = static_cast<int>(indices.size());
}

void GlesBackend::destroyMesh(uint32_t mesh) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
}

uint32_t GlesBackend::createTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    const uint32_t id = next_++;
    textures_[id] = t;
    return id;
}

// Expects height rows of width * channels bytes, top row first and without padding. An unknown id
// or an empty size leaves the texture as it was.
void GlesBackend::updateTexture(uint32_t texture, int width, int height, int channels,
                                const uint8_t* pixels, bool linear) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->second);
    // Keeps the cache in step with the bind above; otherwise draw() might take unit 0 to hold its
    // previous texture and skip a bind.
    boundTexture_[0] = it->second;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A null pointer only allocates the storage; the bands below fill it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Bottom row first, so that v = 0 is the bottom of the image; one-channel images become
    // white with alpha (WebGL 2 has no texture swizzle). Sent in bands of rows so that a large
    // atlas needs no full RGBA copy of itself.
    const int band = std::max(1, std::min(height, (1 << 18) / width));
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(band) * 4);
    for (int y0 = 0; y0 < height; y0 += band) {
        const int rows = std::min(band, height - y0);
        for (int y = y0; y < y0 + rows; ++y) {
            // Flips the image: with height 4, output row 0 reads source row 3 and output row 3
            // reads source row 0.
            const uint8_t* src = pixels + static_cast<size_t>(height - 1 - y) *
                                              static_cast<size_t>(width * channels);
            uint8_t* dst =
                rgba.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(width) * 4;
            if (channels == 4) {
                std::memcpy(dst, src, static_cast<size_t>(width) * 4);
            } else {
                for (int x = 0; x < width; ++x) {
                    dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                    // Alpha comes from the last channel: the only byte of a one-channel pixel, the
                    // second byte of a two-channel one.
                    dst[x * 4 + 3] = src[x * channels + channels - 1];
                }
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data());
    }
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlesBackend::destroyTexture(uint32_t texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // GL may hand a deleted name out again. Without this, a new texture with the same name would
    // look as if it were already bound, and draw() would leave the unit empty.
    for (auto& b : boundTexture_)
        if (b == it->second) b = 0;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

// Does nothing while size and sample count stay the same, so it can be called each frame. On a
// change the GL names are kept and only their storage is replaced. Rebuilding leaves this
// framebuffer bound, so the caller has to bind the one it wants afterwards.
void GlesBackend::ensureTarget(Target& t, int width, int height, int samples) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    // A sample count of 0 gives ordinary single-sampled storage, which is how the offscreen
    // picture is made.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.width = width;
    t.height = height;
    // Stores the count asked for, not the one the driver gave. Otherwise a rounded-up count would
    // never match the next request, and the target would be rebuilt each frame.
    t.samples = samples;
}

void GlesBackend::releaseTarget(Target& t) {
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // Clears the names and sizes, so that a second release does nothing and ensureTarget() starts
    // afresh.
    t = Target{};
}

// Picks the framebuffer for the frame and sizes it. Must come before any clear or draw, since
// offscreen mode and the sample setting are only acted on here.
void GlesBackend::beginFrame(int width, int height) {
    frameW_ = width;
    frameH_ = height;
    // The smaller of wish and limit: 4 wanted with a limit of 8 gives 4, while 8 wanted with a
    // limit of 4 gives 4.
    const int wanted = wantedSamples_ < maxSamples_ ? wantedSamples_ : maxSamples_;
    if (offscreen_) ensureTarget(resolved_, width, height, 0);
    if (wanted > 1) {
        ensureTarget(multisample_, width, height, wanted);
        // The driver may round the count up; report what it gave.
        GLint got = wanted;
        glBindRenderbuffer(GL_RENDERBUFFER, multisample_.color);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
        samples_ = got > 1 ? got : 1;
    } else {
        releaseTarget(multisample_);
        samples_ = 1;
    }
    // Bound last because ensureTarget() may have left another framebuffer bound. Framebuffer 0 is
    // the window.
    glBindFramebuffer(GL_FRAMEBUFFER,
                      samples_ > 1 ? multisample_.fbo : (offscreen_ ? resolved_.fbo : 0));
    glViewport(0, 0, width, height);
    // No real state equals -1, so the first draw of the frame sets blending, culling and depth
    // anew whatever was left in the context.
    blend_ = cull_ = depthTest_ = depthWrite_ = -1;
}

void GlesBackend::setViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

void GlesBackend::clear(const Color& color, bool colorToo, bool depth) {
    GLbitfield bits = 0;
    if (colorToo) {
        glClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so after a draw with depth writes off the depth buffer
        // would keep its old contents. The cached value follows, so the next draw can switch
        // writes off again.
        glDepthMask(GL_TRUE);
        depthWrite_ = 1;
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Issues GL calls only for states that differ from the cached ones. Code that changes one of these
// states elsewhere has to update its cached value too, as clear() does.
void GlesBackend::applyState(const DrawCall& c) {
    const int blend = static_cast<int>(c.blend);
    if (blend != blend_) {
        if (c.blend == BlendMode::None) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that blending doesn't make an opaque target
            // translucent. With 0.5 drawn over 1, alpha becomes 0.5 * 1 + 1 * 0.5 = 1; the colour
            // factors would give 0.25 + 0.5 = 0.75.
            if (c.blend == BlendMode::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            else if (c.blend == BlendMode::Multiply)
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        blend_ = blend;
    }
    if (static_cast<int>(c.cullBack) != cull_) {
        if (c.cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        cull_ = c.cullBack;
    }
    if (static_cast<int>(c.depthTest) != depthTest_) {
        if (c.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Equal depth passes, so the same geometry can be drawn again on top of itself.
        glDepthFunc(GL_LEQUAL);
        depthTest_ = c.depthTest;
    }
    if (static_cast<int>(c.depthWrite) != depthWrite_) {
        glDepthMask(c.depthWrite ? GL_TRUE : GL_FALSE);
        depthWrite_ = c.depthWrite;
    }
}

// Draws one range of a mesh, sending only what the program doesn't hold yet. Uniform values belong
// to the program object and survive switching to another, which is why the serial and material
// stamps are kept per program.
void GlesBackend::draw(const DrawCall& c) {
    auto pit = programs_.find(c.shader);
    auto mit = meshes_.find(c.mesh);
    // Unknown ids and empty meshes are skipped silently, before any state changes.
    if (pit == programs_.end() || mit == meshes_.end() || mit->second.count == 0) return;
    Program& p = pit->second;
    applyState(c);
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    if (p.builtin[kModel] >= 0) glUniformMatrix4fv(p.builtin[kModel], 1, GL_FALSE, &c.model[0][0]);
    // Frame values are sent once per program and frame. A new program's stamp is 0, so a frame
    // needs a nonzero serial for its values to arrive.
    if (c.frame && c.frame->serial != p.frameSerial) {
        const FrameUniforms& f = *c.frame;
        if (p.builtin[kViewProj] >= 0)
            glUniformMatrix4fv(p.builtin[kViewProj], 1, GL_FALSE, &f.viewProjection[0][0]);
        if (p.builtin[kCameraPos] >= 0)
            glUniform4fv(p.builtin[kCameraPos], 1, &f.cameraPosition[0]);
        if (p.builtin[kTime] >= 0) glUniform1f(p.builtin[kTime], f.time);
        if (p.builtin[kSkyBottom] >= 0) glUniform4fv(p.builtin[kSkyBottom], 1, &f.skyBottom[0]);
        if (p.builtin[kSkyTop] >= 0) glUniform4fv(p.builtin[kSkyTop], 1, &f.skyTop[0]);
        if (p.builtin[kSkyPosition] >= 0) glUniform1f(p.builtin[kSkyPosition], f.skyPosition);
        if (p.builtin[kScreenSize] >= 0) glUniform4fv(p.builtin[kScreenSize], 1, &f.screenSize[0]);
        if (p.builtin[kFog] >= 0) glUniform4fv(p.builtin[kFog], 1, &f.fog[0]);
        p.frameSerial = f.serial;
    }
    // Material values are sent again when the binding or its version has changed. Binding 0 has no
    // identity to compare, so its values are sent with each draw.
    if (c.materialBinding == 0 || c.materialBinding != p.materialBinding ||
        c.materialVersion != p.materialVersion) {
        for (const auto& u : c.uniforms) {
            if (u.kind == UniformValue::Kind::Float)
                glUniform1f(u.slot, u.value.x);
            else
                glUniform4fv(u.slot, 1, &u.value[0]);
        }
        p.materialBinding = c.materialBinding;
        p.materialVersion = c.materialVersion;
    }
    // Goes through the program's samplers, not the call's textures, so none is left with a texture
    // from an earlier draw. A missing or destroyed texture falls back to white.
    for (const auto& [name, unit] : p.samplers) {
        GLuint tex = white_;
        for (const auto& b : c.textures)
            if (b.unit == unit) {
                auto t = textures_.find(b.texture);
                if (t != textures_.end()) tex = t->second;
                break;
            }
        if (boundTexture_[unit] != tex) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture_[unit] = tex;
        }
    }
    const MeshBuffers& m = mit->second;
    glBindVertexArray(m.vao);
    // An index count of 0 stands for the mesh's full count.
    const int count = c.indexCount > 0 ? static_cast<int>(c.indexCount) : m.count;
    // The last argument is a byte offset into the bound index buffer. Indices are 4 bytes each, so
    // firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * 4));
    glBindVertexArray(0);
}

// Must follow the last draw and precede readPixels(), since multisampled drawing only reaches the
// window or offscreen picture here.
void GlesBackend::endFrame() {
    if (samples_ > 1 && multisample_.fbo) {
        // Resolve the samples into the picture: the window or the offscreen target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, offscreen_ ? resolved_.fbo : 0);
        // Source and destination rectangles are the same because a multisample resolve can't
        // scale. Only colour is copied; depth isn't needed after the frame.
        glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Leaves the single-sampled picture bound for readPixels(), as glReadPixels can't read a
        // multisampled framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? resolved_.fbo : 0);
    }
    glFlush();
}
void GlesBackend::finish() {
    glFinish();
}

// Reads from the lower left corner of the framebuffer currently bound and returns the rows top
// first, 4 bytes per pixel. On failure rgba is left untouched.
bool GlesBackend::readPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are copied in reverse: at height 3, output row
    // 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

}  // namespace sl
