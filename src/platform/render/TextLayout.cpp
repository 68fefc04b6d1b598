// Text layout: tag parsing, line breaking, alignment, best fit.
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// Turns a tagged string into positioned glyph quads. parseRuns strips the tags and gives every
// remaining character its own colour, scale and weight; breakLines groups these runs into lines by
// index; layoutText picks the size, aligns the lines and emits the quads. Measuring and drawing
// both multiply a glyph's advance by unit and by the run's scale, and must go on agreeing, or
// alignment and wrapping would not match what is drawn. Heights are measured upwards from the
// bottom of the rectangle.
struct Run {
    uint32_t cp;
    Color color;
    float scale;  // size multiplier from <size>
    bool bold;
};

bool namedColor(const std::string& n, Color& c) {
    struct N {
        const char* name;
        Color c;
    };
    static const N names[] = {{"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},
                              {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},
                              {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
                              {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
                              {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    // Names are matched exactly, lower case only; other strings are tried as hex colours.
    for (const auto& x : names)
        if (n == x.name) {
            c = x.c;
            return true;
        }
    return parseHexColor(n, c);
}

// Parses tags into runs; unknown or broken tags stay as text.
std::vector<Run> parseRuns(const std::string& text, const TextStyle& style, float baseSize) {
    std::vector<Run> out;
    const std::vector<uint32_t> cps = decodeUtf8(text);
    // The first entry of each stack is the style's own value and is never popped, so stray closing
    // tags do no harm and back() is valid throughout.
    std::vector<Color> colors{style.color};
    std::vector<float> scales{1.0f};
    // A depth rather than a flag, so nested bold ends only at the outermost closing tag.
    int bold = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (style.richText && cps[i] == '<') {
            size_t j = i + 1;
            // The search gives up at another '<' or after 63 characters, so a lone '<' in ordinary
            // text stays cheap and is printed as it is.
            while (j < cps.size() && cps[j] != '>' && cps[j] != '<' && j - i < 64)
                ++j;
            if (j < cps.size() && cps[j] == '>') {
                std::string tag;
                // Characters outside ASCII become '?', which occurs in no tag name, so they cannot
                // be cut down to a byte that matches one.
                for (size_t k = i + 1; k < j; ++k)
                    tag += static_cast<char>(cps[k] < 128 ? cps[k] : '?');
                // The branch for the i tags is empty and leaves this true: they vanish from the
                // text but do not change its look.
                bool known = true;
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(bold - 1, 0);
                else if (tag == "i" || tag == "/i") {
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    std::string v = tag.substr(6);
                    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
                        v = v.substr(1, v.size() - 2);
                    if (namedColor(v, c))
                        colors.push_back(c);
                    else
                        known = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    // The size in a tag is absolute. Dividing by the base size cancels the later
                    // multiplication by it: size=20 at base 40 gives scale 0.5. This is why best
                    // fit parses the text again for each trial size.
                    const float s = std::strtof(tag.c_str() + 5, &end);
                    if (end && *end == '\0' && s > 0 && baseSize > 0)
                        scales.push_back(s / baseSize);
                    else
                        known = false;
                } else if (tag == "/size") {
                    if (scales.size() > 1) scales.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = j;
                    continue;
                }
            }
        }
        out.push_back({cps[i], colors.back(), scales.back(), bold > 0});
    }
    return out;
}

struct Line {
    size_t begin, end;  // runs
    float width = 0;
    float height = 0;  // largest em in the line
};

struct Laid {
    std::vector<Line> lines;
    float height = 0, width = 0;
    bool splitWord = false;  // a word was wider than its line and was cut
};

// Converts an advance from atlas pixels to layout units. A missing glyph takes no room, just as
// layoutText skips it when drawing.
float advanceOf(const FontAtlas& a, const Run& r, float unit) {
    if (r.cp == '\n') return 0;
    const Glyph* g = a.glyph(r.cp);
    return g ? g->advance * unit * r.scale : 0;
}

Laid breakLines(const std::vector<Run>& runs, const FontAtlas& a, float unit, float em,
                const TextStyle& style, float maxWidth) {
    Laid out;
    size_t start = 0;
    // The comparison includes the end, so empty text still yields one line and a closing newline
    // yields an empty last one.
    while (start <= runs.size()) {
        // Height starts at em, so empty lines keep their height and smaller runs never shrink a
        // line below it.
        Line line{start, start, 0, em};
        float width = 0;
        size_t lastSpace = std::string::npos;
        float widthAtSpace = 0;
        size_t i = start;
        for (; i < runs.size(); ++i) {
            const Run& r = runs[i];
            if (r.cp == '\n') break;
            const float adv = advanceOf(a, r, unit);
            // Requiring i > start puts at least one run on each line, so the loop advances even if
            // the width is less than one glyph. The small tolerance absorbs rounding.
            if (style.wrap && width + adv > maxWidth + 1e-3f && i > start) {
                // Goes back to the last space and the width before it. With advances of 1 and a
                // limit of 5, "ab cdef" overflows at e, so the line becomes "ab" with width 2 and
                // the next starts at c.
                if (lastSpace != std::string::npos) {
                    i = lastSpace;
                    width = widthAtSpace;
                } else {
                    out.splitWord = true;
                }
                break;
            }
            if (r.cp == ' ') {
                lastSpace = i;
                widthAtSpace = width;
            }
            width += adv;
            line.height = std::max(line.height, em * r.scale);
        }
        line.end = i;
        line.width = width;
        out.lines.push_back(line);
        out.width = std::max(out.width, width);
        out.height += line.height * style.lineSpacing;
        if (i >= runs.size()) break;
        start = i + 1;  // skip the newline or the space that broke the line
    }
    return out;
}

}  // namespace

std::string stripTags(const std::string& text) {
    TextStyle s;
    s.richText = true;
    std::string out;
    // A base size of 1 lets valid size tags be recognised and removed; with 0 they would stay in
    // the text.
    for (const Run& r : parseRuns(text, s, 1)) {
        const uint32_t c = r.cp;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            // Encodes back to UTF-8: U+00E9 becomes the bytes C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TextLayoutResult layoutText(Font& font, const std::string& text, const TextStyle& style,
                            const Vec2& size) {
    TextLayoutResult res;
    // A trial size of best fit needs only the advances, not an atlas of its own.
    auto layoutAt = [&](float em, Laid& laid, const FontAtlas*& atlas, float& unit,
                        std::vector<Run>& runs, bool trial) {
        // The atlas size is whole pixels from 4 to 256. Beyond that unit makes up the difference:
        // an em of 5 at 100 pixels per unit uses 256 pixels and a unit of about 0.0195.
        const int px = std::clamp(static_cast<int>(std::lround(em * style.pixelsPerUnit)), 4, 256);
        atlas = trial ? &font.metrics(px) : &font.atlas(px);
        unit = em / static_cast<float>(px);
        runs = parseRuns(text, style, em);
        laid = breakLines(runs, *atlas, unit, em, style, size.x);
    };
    float em = style.size;
    Laid laid;
    const FontAtlas* atlas = nullptr;
    float unit = 1;
    std::vector<Run> runs;
    if (style.bestFit) {
        // Largest whole size in [min, max] whose lines fit the rectangle without cutting a word.
        int lo = static_cast<int>(std::floor(style.minSize));
        int hi = static_cast<int>(std::floor(style.maxSize));
        if (hi < lo) hi = lo;
        // If no size fits, the minimum is used and the text overflows.
        int best = lo;
        // A binary search, which relies on larger sizes fitting no better than smaller ones. From
        // 10 to 20, with 14 the largest that fits, it tries 15, 12, 13 and 14.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            layoutAt(static_cast<float>(mid), laid, atlas, unit, runs, true);
            if (laid.height <= size.y + 1e-3f && laid.width <= size.x + 1e-3f && !laid.splitWord) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        em = static_cast<float>(best);
    }
    // Lays out again because the last trial may have been a size that failed, and drawing needs
    // the real atlas rather than metrics.
    layoutAt(em, laid, atlas, unit, runs, false);
    res.usedSize = em;
    res.atlas = atlas->texture;
    res.extent = Vec2(laid.width, laid.height);
    res.splitWord = laid.splitWord;

    // The anchor's number is read as row times 3 plus column, so 5 is row 1, column 2. The enum
    // has to keep that order.
    const int row = static_cast<int>(style.alignment) / 3,
              col = static_cast<int>(style.alignment) % 3;
    // With a rectangle 10 high and text 4 high, the first line's top is at 10, 7 or 4.
    float top = row == 0 ? size.y : row == 1 ? (size.y + laid.height) * 0.5f : laid.height;
    const float ascentRatio = atlas->ascent / static_cast<float>(atlas->pixelSize);
    int visible = 0;
    for (const Line& line : laid.lines) {
        const float lineH = line.height * style.lineSpacing;
        // Extra line spacing is split evenly above and below: a height of 10 at spacing 1.2 leaves
        // 1 unit above the line.
        const float baseline = top - line.height * ascentRatio - (lineH - line.height) * 0.5f;
        float x = col == 0 ? 0 : col == 1 ? (size.x - line.width) * 0.5f : size.x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Run& r = runs[i];
            // Leaves only the inner loop, but visible has stopped growing, so later lines end at
            // their first run. Spaces count towards the limit.
            if (style.maxVisibleCharacters >= 0 && visible >= style.maxVisibleCharacters) break;
            ++visible;
            const Glyph* g = atlas->glyph(r.cp);
            if (!g) continue;
            const float s = unit * r.scale;
            if (r.cp != ' ' && g->box.z > g->box.x) {
                TextQuad q;
                q.rect = Vec4(x + g->box.x * s, baseline + g->box.y * s, x + g->box.z * s,
                              baseline + g->box.w * s);
                q.uv = g->uv;
                q.color = r.color;
                res.quads.push_back(q);
                if (r.bold) {
                    // Bold drawn as a second copy a little to the right.
                    const float d = std::max(em * 0.04f, unit);
                    q.rect.x += d;
                    q.rect.z += d;
                    res.quads.push_back(q);
                }
            }
            x += g->advance * s;
        }
        top -= lineH;
    }
    // Counts the laid-out characters even when a limit hides some. Newlines and the spaces that
    // broke lines lie outside the ranges, as they do for visible, so a limit equal to this count
    // shows everything.
    for (const Line& line : laid.lines)
        res.characterCount += static_cast<int>(line.end - line.begin);
    return res;
}

}  // namespace sl
