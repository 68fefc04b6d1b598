// Image decoding with stb_image (the implementation is compiled in StbImplementation.cpp) and
// the procedural built-in images.
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Files.h"

namespace sl {

// Makes CPU-side textures in two ways: by decoding an image file, or by evaluating a coverage
// function at each pixel centre of a small square. Both return a new texture with four channels
// per pixel and rows from the top, or null. Only the file path reports a reason; a built-in name
// that is not known just gives null.
std::shared_ptr<Texture> Texture::fromFile(const std::string& path, std::string& error) {
    std::string bytes;
    if (!files::readFile(path, bytes)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image expand any format to RGBA, so n, the file's own channel count,
    // is not used for the size of the copy below.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        error = path + ": not a readable image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = path;
    t->width = w;
    t->height = h;
    t->channels = 4;
    t->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The decoder's buffer can go because assign has copied the pixels.
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::builtin(const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->name = "builtin:" + name;
    // Coverage of a pixel centre (x, y) in a size x size image, 0..1.
    std::function<float(float, float, float)> coverage;
    int size = 64;
    if (name == "white") {
        size = 4;
        coverage = [](float, float, float) { return 1.0f; };
    } else if (name == "circle") {
        // One at the middle, falling to 0 over the last pixel of the radius: at size 64, a
        // distance of 31.5 gives 0.5.
        coverage = [](float x, float y, float s) {
            const float r = s * 0.5f, d = std::hypot(x - r, y - r);
            return std::clamp(r - d, 0.0f, 1.0f);
        };
    } else if (name == "rounded") {
        // A rounded square; drawn nine-sliced with a 24-pixel border.
        coverage = [](float x, float y, float s) {
            // Each point is measured from the nearest point of the square inset by r, so only the
            // corners curve. At size 64, (0.5, 32) is 19.5 away and gets full coverage, while
            // (0.5, 0.5) is about 27.6 away and gets 0.
            const float r = 20.0f;
            const float cx = std::clamp(x, r, s - r), cy = std::clamp(y, r, s - r);
            return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
        };
    } else if (name == "softDot") {
        coverage = [](float x, float y, float s) {
            const float r = s * 0.5f, d = std::hypot(x - r, y - r) / r;
            const float v = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep, which flattens the fade at the centre and at the rim; halfway out, v =
            // 0.5 stays 0.5.
            return v * v * (3 - 2 * v);
        };
    } else {
        return nullptr;
    }
    t->width = t->height = size;
    t->pixels.resize(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                     static_cast<float>(size));
            uint8_t* p = &t->pixels[static_cast<size_t>((y * size + x) * 4)];
            // Colour is white even where alpha is 0, so filtering blends no dark fringe into the
            // edges.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    return t;
}

}  // namespace sl
