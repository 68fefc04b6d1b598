// Font atlases with stb_truetype's packer (implementation in StbImplementation.cpp).
#include "platform/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/Files.h"

namespace sl {

const Glyph* FontAtlas::glyph(uint32_t cp) const {
    auto it = glyphs.find(cp);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find('?');
    return it == glyphs.end() ? nullptr : &it->second;
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, std::string& error) {
    auto f = std::make_shared<Font>();
    if (!files::readFile(path, f->bytes_)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    stbtt_fontinfo info;
    const auto* data = reinterpret_cast<const unsigned char*>(f->bytes_.data());
    if (f->bytes_.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    f->name = path;
    return f;
}

const FontAtlas& Font::atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = atlases_[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<FontAtlas>();
    FontAtlas& a = *slot;
    a.pixelSize = pixelSize;

    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    a.ascent = static_cast<float>(asc) * scale;
    a.descent = static_cast<float>(desc) * scale;
    a.lineGap = static_cast<float>(gap) * scale;

    struct Range {
        int first, count;
    };
    // Latin with its first extension (French, German, ...), Cyrillic, and common marks.
    const Range ranges[] = {{32, 95},    {160, 96},   {0x100, 128}, {0x400, 96},
                            {0x2013, 2}, {0x2018, 3}, {0x201C, 3},  {0x2022, 1},
                            {0x2026, 1}, {0x20AC, 1}, {0x2190, 4},  {0xFFFD, 1}};
    // Atlas side grows with the size: about 1.1 * 484 glyphs of size^2 each.
    int side = 128;
    while (static_cast<float>(side * side) < 560.0f * static_cast<float>(pixelSize * pixelSize))
        side *= 2;
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> pr;
    size_t total = 0;
    for (const auto& r : ranges)
        total += static_cast<size_t>(r.count);
    packed.resize(total);
    size_t offset = 0;
    for (const auto& r : ranges) {
        stbtt_pack_range p{};
        p.font_size = static_cast<float>(pixelSize);
        p.first_unicode_codepoint_in_range = r.first;
        p.num_chars = r.count;
        p.chardata_for_range = packed.data() + offset;
        pr.push_back(p);
        offset += static_cast<size_t>(r.count);
    }
    std::vector<uint8_t> pixels;
    for (;;) {
        pixels.assign(static_cast<size_t>(side * side), 0);
        stbtt_pack_context pc;
        stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pc, 1, 1);
        const int ok = stbtt_PackFontRanges(&pc, data, 0, pr.data(), static_cast<int>(pr.size()));
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
        side *= 2;
    }
    a.texture = std::make_shared<Texture>();
    a.texture->name = name + "@" + std::to_string(pixelSize);
    a.texture->width = a.texture->height = side;
    a.texture->channels = 1;
    a.texture->pixels = std::move(pixels);
    offset = 0;
    const float inv = 1.0f / static_cast<float>(side);
    for (const auto& r : ranges) {
        for (int i = 0; i < r.count; ++i) {
            const stbtt_packedchar& c = packed[offset + static_cast<size_t>(i)];
            Glyph g;
            // Textures are uploaded bottom row first, so v runs up from the atlas's last row.
            g.uv = Vec4(c.x0 * inv, 1.0f - c.y0 * inv, c.x1 * inv, 1.0f - c.y1 * inv);
            g.box = Vec4(c.xoff, -c.yoff2, c.xoff2, -c.yoff);
            g.advance = c.xadvance;
            a.glyphs[static_cast<uint32_t>(r.first + i)] = g;
        }
        offset += static_cast<size_t>(r.count);
    }
    return a;
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace sl
