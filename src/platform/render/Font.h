// TrueType fonts rasterised with stb_truetype into one-channel atlases, one per pixel size
// (made on first use), each just large enough for its glyphs. Covers printable ASCII, Latin-1
// and Latin Extended-A, Cyrillic and the common typographic marks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace sl {

struct Glyph {
    Vec4 uv{0, 0, 0, 0};   // atlas rectangle: u0, v of the top, u1, v of the bottom
    Vec4 box{0, 0, 0, 0};  // quad relative to the pen on the baseline: x0, y0, x1, y1, y up
    float advance = 0;
};

struct FontAtlas {
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    TexturePtr texture;                          // none in the tables of metrics()
    std::unordered_map<uint32_t, Glyph> glyphs;
    const Glyph* glyph(uint32_t codepoint) const;
    float lineHeight() const { return ascent - descent + lineGap; }
};

class Font {
public:
    std::string name;

    // Reads a TrueType file; nullptr with a reason.
    static std::shared_ptr<Font> fromFile(const std::string& path, std::string& error);

    // The atlas for a pixel size (clamped to 4..256).
    const FontAtlas& atlas(int pixelSize);
    // The advances and line metrics of that size without rasterising it: best fit tries many
    // sizes and draws one. The atlas of the size has the same advances.
    const FontAtlas& metrics(int pixelSize);

private:
    std::string bytes_;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
    std::map<int, std::unique_ptr<FontAtlas>> metrics_;
};

using FontPtr = std::shared_ptr<Font>;

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace sl
