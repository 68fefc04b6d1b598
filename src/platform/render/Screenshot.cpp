// Frame read-back and PNG files.
#include "platform/render/Screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/Files.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// Moves pictures between the backend, memory and PNG files. saveScreenshot chains readFrame and
// writePng through one Picture, and each step reports failure by returning false with a reason in
// error. Pixels stay four bytes each throughout, so row and buffer sizes follow from the width and
// height.
bool readFrame(RenderSystem& system, Picture& out, std::string& error) {
    RenderBackend* b = system.backend();
    if (!b || system.framesDrawn() == 0) {
        error = "no frame has been drawn";
        return false;
    }
    out.width = system.frameWidth();
    out.height = system.frameHeight();
    // The size is set first because the backend is asked for exactly that many pixels.
    if (!b->readPixels(out.width, out.height, out.rgba)) {
        error = std::string("the ") + b->name() + " backend cannot read pixels";
        return false;
    }
    // The picture is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

bool writePng(const std::string& path, const Picture& image, std::string& error) {
    std::string bytes;
    // stb may deliver the file in several pieces, so each is appended. The lambda captures
    // nothing, as it must convert to a plain function pointer; the string travels through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
    };
    // The last argument is the bytes per row: 400 for a picture 100 wide.
    if (!stbi_write_png_to_func(sink, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = "the picture cannot be encoded";
        return false;
    }
    // Encoding is finished in memory by now, so a failed one leaves an existing file untouched.
    return files::writeAtomically(path, bytes, &error);
}

bool readPng(const std::string& path, Picture& out, std::string& error) {
    std::string bytes;
    if (!files::readFile(path, bytes)) {
        error = path + ": cannot be read";
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        error = path + ": not a PNG picture";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // stb owns the decoded buffer, so it is freed once the pixels are copied.
    stbi_image_free(data);
    return true;
}

bool saveScreenshot(RenderSystem& system, const std::string& path, std::string& error) {
    Picture img;
    if (!readFrame(system, img, error)) return false;
    if (!writePng(path, img, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace sl
