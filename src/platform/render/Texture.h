// Textures and sprites: images held on the CPU (RGBA8 or one channel), uploaded by the
// renderer when their version changes. PNG files are decoded with stb_image; a few built-in
// images ("builtin:white", "builtin:circle", "builtin:rounded", "builtin:softDot") are drawn
// procedurally so that the interface and the particles need no image files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace sl {

class Texture {
public:
    std::string name;
    int width = 0, height = 0;
    int channels = 4;  // 4 = RGBA, 1 = alpha only (font atlases)
    bool linear = true;
    std::vector<uint8_t> pixels;  // rows from the top

    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }

    // Reads a PNG (or other stb_image format); nullptr with a reason.
    static std::shared_ptr<Texture> fromFile(const std::string& path, std::string& error);
    // A built-in image by name (without "builtin:"), or nullptr.
    static std::shared_ptr<Texture> builtin(const std::string& name);

private:
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A picture for interface images: a texture and the rectangle of it in pixels (origin bottom
// left), with an optional border for nine-slice drawing (left, bottom, right, top, pixels).
struct Sprite {
    std::string name;
    TexturePtr texture;
    Vec4 rect{0, 0, 0, 0};    // x, y, width, height
    Vec4 border{0, 0, 0, 0};  // left, bottom, right, top
    float pixelsPerUnit = 100;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace sl
