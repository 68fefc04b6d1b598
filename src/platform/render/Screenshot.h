// Screenshots: the last drawn frame read back from the backend and written as a PNG file
// (stb_image_write), replaced atomically. Pixels are RGBA rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

class RenderSystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel (x, y) with y from the bottom, as screen points count.
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4];
    }
};

// The last frame; false with a reason when the backend cannot read pixels.
bool readFrame(RenderSystem& system, Picture& out, std::string& error);
bool writePng(const std::string& path, const Picture& image, std::string& error);
bool readPng(const std::string& path, Picture& out, std::string& error);
bool saveScreenshot(RenderSystem& system, const std::string& path, std::string& error);

}  // namespace sl
