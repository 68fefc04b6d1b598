// Font atlases with stb_truetype's packer (implementation in StbImplementation.cpp).
#include "platform/render/Font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/Files.h"

namespace sl {

// Turns a TrueType file into glyph tables. fromFile() keeps the file's bytes, metrics() reads
// advances and line heights from them, and atlas() copies that table and adds rectangles and a
// one-channel texture. Both cache by clamped size, and entries are not dropped, so a returned
// reference lasts as long as the font. Lookup falls back to '?' and then to null, which callers
// must handle. decodeUtf8() stands apart and yields code points of the kind the tables are keyed
// by.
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
    // The length test must come first: the stb calls take a bare pointer and cannot tell where the
    // data ends.
    if (f->bytes_.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    f->name = path;
    return f;
}

namespace {

// A run of consecutive code points. metrics() and atlas() walk the same table, and atlas() relies
// on its order to match each run with its slots in `packed`.
struct Range {
    int first, count;
};
// Latin with its first extension (French, German, ...), Cyrillic, and common marks.
const Range ranges[] = {{32, 95},    {160, 96},   {0x100, 128}, {0x400, 96},
                        {0x2013, 2}, {0x2018, 3}, {0x201C, 3},  {0x2022, 1},
                        {0x2026, 1}, {0x20AC, 1}, {0x2190, 4},  {0xFFFD, 1}};

}  // namespace

const FontAtlas& Font::metrics(int pixelSize) {
    // Clamped before the lookup, so that sizes 300 and 256 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = metrics_[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<FontAtlas>();
    FontAtlas& a = *slot;
    a.pixelSize = pixelSize;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
    // The scale makes ascent minus descent equal pixelSize. With font units 1500 and -500 at 20
    // pixels it is 0.01, giving 15 and -5.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    a.ascent = static_cast<float>(asc) * scale;
    a.descent = static_cast<float>(desc) * scale;
    a.lineGap = static_cast<float>(gap) * scale;
    for (const auto& r : ranges) {
        for (int cp = r.first; cp < r.first + r.count; ++cp) {
            int advance = 0, lsb = 0;
            // A character the font lacks maps to glyph 0 and takes its advance. It still gets an
            // entry, so the '?' fallback serves only code points outside the ranges.
            stbtt_GetGlyphHMetrics(&info, stbtt_FindGlyphIndex(&info, cp), &advance, &lsb);
            a.glyphs[static_cast<uint32_t>(cp)].advance = scale * static_cast<float>(advance);
        }
    }
    return a;
}

const FontAtlas& Font::atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = atlases_[pixelSize];
    if (slot) return *slot;
    // Starting from the metrics copy keeps the advances identical, so text measured without an
    // atlas has the same width when drawn.
    slot = std::make_unique<FontAtlas>(metrics(pixelSize));
    FontAtlas& a = *slot;

    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> pr;
    size_t total = 0;
    for (const auto& r : ranges)
        total += static_cast<size_t>(r.count);
    // Sized once and for all here, because each pack range below keeps a pointer into this vector;
    // growing it later would leave them dangling.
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
    // The glyphs' boxes first, then the smallest atlas (powers of two, at most twice as wide as
    // high) they pack into: an atlas sized for the worst glyph wasted most of its pixels, and
    // the interface keeps one for every size it shows.
    std::vector<stbrp_rect> rects(total);
    stbtt_pack_context pc;
    // This context only supplies the one-pixel padding and the default oversampling for measuring.
    // Its 128 by 128 size does not limit the atlas, and nothing is drawn.
    stbtt_PackBegin(&pc, nullptr, 128, 128, 0, 1, nullptr);
    const int n = stbtt_PackFontRangesGatherRects(&pc, &info, pr.data(),
                                                  static_cast<int>(pr.size()), rects.data());
    stbtt_PackEnd(&pc);
    size_t area = 0;
    for (int i = 0; i < n; ++i)
        area += static_cast<size_t>(rects[static_cast<size_t>(i)].w) *
                static_cast<size_t>(rects[static_cast<size_t>(i)].h);
    // The area is only a lower bound. For 10000 pixels the size goes from 64x64 to 128x64 and then
    // 128x128, and the loop below grows it further if the boxes do not fit.
    int width = 64, height = 64;
    while (static_cast<size_t>(width) * static_cast<size_t>(height) < area) {
        if (width > height)
            height *= 2;
        else
            width *= 2;
    }
    std::vector<uint8_t> pixels;
    for (;;) {
        // The packer's state belongs to one atlas size, so every attempt begins a new context and
        // ends it before growing.
        stbtt_PackBegin(&pc, nullptr, width, height, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
        bool all = true;
        for (int i = 0; i < n; ++i)
            all = all && rects[static_cast<size_t>(i)].was_packed;
        // At a height of 8192 growth stops, and whatever fitted is drawn.
        if (all || height >= 8192) {
            // Pixels are allocated only for the final size. They must be zeroed here, since the
            // context was begun without a buffer and the gaps between glyphs are not drawn.
            pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            pc.pixels = pixels.data();
            stbtt_PackFontRangesRenderIntoRects(&pc, &info, pr.data(), static_cast<int>(pr.size()),
                                                rects.data());
            stbtt_PackEnd(&pc);
            break;
        }
        stbtt_PackEnd(&pc);
        if (width > height)
            height *= 2;
        else
            width *= 2;
    }
    a.texture = std::make_shared<Texture>();
    a.texture->name = name + "@" + std::to_string(pixelSize);
    a.texture->width = width;
    a.texture->height = height;
    a.texture->channels = 1;
    a.texture->pixels = std::move(pixels);
    offset = 0;
    const float invW = 1.0f / static_cast<float>(width), invH = 1.0f / static_cast<float>(height);
    for (const auto& r : ranges) {
        for (int i = 0; i < r.count; ++i) {
            const stbtt_packedchar& c = packed[offset + static_cast<size_t>(i)];
            Glyph& g = a.glyphs[static_cast<uint32_t>(r.first + i)];
            // Textures are uploaded bottom row first, so v runs up from the atlas's last row.
            g.uv = Vec4(c.x0 * invW, 1.0f - c.y0 * invH, c.x1 * invW, 1.0f - c.y1 * invH);
            // stb measures y downwards from the baseline, so both values are negated and swapped:
            // yoff -12 and yoff2 3 become a box from -3 to 12.
            g.box = Vec4(c.xoff, -c.yoff2, c.xoff2, -c.yoff);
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
        // Length 0 marks a byte that cannot start a sequence, such as a lone continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte gives the top bits and each later byte six more: C3 A9 gives 3, then 3 *
        // 64 + 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Only the lead byte is skipped, so valid text after it survives: E2 41 42 becomes U+FFFD,
        // 'A', 'B'.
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
