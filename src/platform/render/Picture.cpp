// Rasterising picture recipes: each shape is a signed distance (negative inside) turned into
// coverage over one pixel (plus its softness), filled with a colour or gradient and painted over
// what is there.
#include "platform/render/Picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Color.h"

namespace sl {

namespace {

using Json = nlohmann::json;

struct Fault {
    std::string place, reason;
};

[[noreturn]] void fail(const std::string& place, const std::string& reason) {
    throw Fault{place, reason};
}

float number(const Json& j, const std::string& place) {
    if (!j.is_number()) fail(place, "expected a number, got " + j.dump());
    const float v = j.get<float>();
    if (!std::isfinite(v) || std::fabs(v) > 1e5f) fail(place, "number out of range");
    return v;
}

Vec2 point(const Json& j, const std::string& place) {
    if (!j.is_array() || j.size() != 2) fail(place, "expected [x, y], got " + j.dump());
    return {number(j[0], place + "[0]"), number(j[1], place + "[1]")};
}

Color colour(const Json& j, const std::string& place) {
    Color c;
    if (!j.is_string() || !parseHexColor(j.get<std::string>(), c))
        fail(place, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
    return c;
}

struct Stop {
    float t;
    Color c;
};

// A fill: a colour at every point of the picture.
using Fill = std::function<Color(const Vec2&)>;

Color at(const std::vector<Stop>& stops, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            return lerp(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].t) / span : 1);
        }
    return stops.back().c;
}

std::vector<Stop> stops(const Json& j, const std::string& place) {
    if (!j.is_array() || j.size() < 2) fail(place, "expected at least two [t, colour] stops");
    std::vector<Stop> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string p = place + "[" + std::to_string(i) + "]";
        if (!j[i].is_array() || j[i].size() != 2) fail(p, "expected [t, colour]");
        out.push_back({number(j[i][0], p + "[0]"), colour(j[i][1], p + "[1]")});
        if (i > 0 && out[i].t < out[i - 1].t) fail(p, "stops go from 0 up to 1");
    }
    return out;
}

Fill fill(const Json& j, const std::string& place) {
    if (j.is_string()) {
        const Color c = colour(j, place);
        return [c](const Vec2&) { return c; };
    }
    if (!j.is_object()) fail(place, "expected a colour or a gradient");
    if (j.contains("linear")) {
        const auto s = stops(j["linear"], place + ".linear");
        if (!j.contains("from") || !j.contains("to"))
            fail(place, "a linear gradient needs from and to");
        const Vec2 a = point(j["from"], place + ".from"), b = point(j["to"], place + ".to");
        const Vec2 d = b - a;
        const float len2 = std::max(glm::dot(d, d), 1e-6f);
        return [s, a, d, len2](const Vec2& p) { return at(s, glm::dot(p - a, d) / len2); };
    }
    if (j.contains("radial")) {
        const auto s = stops(j["radial"], place + ".radial");
        if (!j.contains("center") || !j.contains("radius"))
            fail(place, "a radial gradient needs center and radius");
        const Vec2 c = point(j["center"], place + ".center");
        const float r = std::max(number(j["radius"], place + ".radius"), 1e-3f);
        return [s, c, r](const Vec2& p) { return at(s, glm::length(p - c) / r); };
    }
    fail(place, "a gradient is {\"linear\": ...} or {\"radial\": ...}");
}

float segmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

struct Shape {
    std::function<float(const Vec2&)> distance;
    Vec4 bounds;  // x0, y0, x1, y1 of where the distance can be below the reach
    Fill paint;
    float stroke = 0, softness = 0, opacity = 1;
    Vec2 offset{0, 0};
};

Shape shape(const Json& j, const std::string& place) {
    if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string())
        fail(place, "a shape is an object with \"shape\"");
    const std::string kind = j["shape"].get<std::string>();
    Shape s;
    auto need = [&](const char* key) -> const Json& {
        if (!j.contains(key)) fail(place, "a " + kind + " needs \"" + key + "\"");
        return j[key];
    };
    const std::vector<std::string> common = {"shape",    "fill",   "stroke",
                                             "softness", "offset", "opacity"};
    std::vector<std::string> own;
    if (kind == "roundedRect") {
        own = {"rect", "radius"};
        const Json& r = need("rect");
        if (!r.is_array() || r.size() != 4) fail(place + ".rect", "expected [x, y, w, h]");
        const float x = number(r[0], place + ".rect[0]"), y = number(r[1], place + ".rect[1]");
        const float w = number(r[2], place + ".rect[2]"), h = number(r[3], place + ".rect[3]");
        const float rad = j.contains("radius") ? number(j["radius"], place + ".radius") : 0;
        const float k = std::clamp(rad, 0.0f, std::min(w, h) * 0.5f);
        const Vec2 c(x + w * 0.5f, y + h * 0.5f), half(w * 0.5f - k, h * 0.5f - k);
        s.distance = [c, half, k](const Vec2& p) {
            const Vec2 q = glm::abs(p - c) - half;
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - k;
        };
        s.bounds = Vec4(x, y, x + w, y + h);
    } else if (kind == "circle" || kind == "ellipse") {
        own = {"center", kind == "circle" ? "radius" : "radii"};
        const Vec2 c = point(need("center"), place + ".center");
        Vec2 r;
        if (kind == "circle")
            r = Vec2(number(need("radius"), place + ".radius"));
        else
            r = point(need("radii"), place + ".radii");
        r = glm::max(r, Vec2(1e-3f));
        const float m = std::min(r.x, r.y);
        s.distance = [c, r, m](const Vec2& p) { return (glm::length((p - c) / r) - 1.0f) * m; };
        s.bounds = Vec4(c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y);
    } else if (kind == "polygon" || kind == "line") {
        own = {"points"};
        if (kind == "line") own.push_back("width");
        const Json& pts = need("points");
        if (!pts.is_array() || pts.size() < (kind == "line" ? 2u : 3u))
            fail(place + ".points", kind == "line" ? "a line needs two points or more"
                                                   : "a polygon needs three points or more");
        std::vector<Vec2> v;
        Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (size_t i = 0; i < pts.size(); ++i) {
            v.push_back(point(pts[i], place + ".points[" + std::to_string(i) + "]"));
            b = Vec4(std::min(b.x, v.back().x), std::min(b.y, v.back().y),
                     std::max(b.z, v.back().x), std::max(b.w, v.back().y));
        }
        if (kind == "line") {
            const float half = number(need("width"), place + ".width") * 0.5f;
            s.distance = [v, half](const Vec2& p) {
                float d = 1e9f;
                for (size_t i = 1; i < v.size(); ++i)
                    d = std::min(d, segmentDistance(p, v[i - 1], v[i]));
                return d - half;
            };
            s.bounds = Vec4(b.x - half, b.y - half, b.z + half, b.w + half);
        } else {
            s.distance = [v](const Vec2& p) {
                float d = 1e9f;
                int winding = 0;
                for (size_t i = 0, k = v.size() - 1; i < v.size(); k = i++) {
                    d = std::min(d, segmentDistance(p, v[k], v[i]));
                    const Vec2 &a = v[k], &c = v[i];
                    const float cross = (c.x - a.x) * (p.y - a.y) - (p.x - a.x) * (c.y - a.y);
                    if (a.y <= p.y && c.y > p.y && cross > 0) ++winding;
                    if (a.y > p.y && c.y <= p.y && cross < 0) --winding;
                }
                return winding != 0 ? -d : d;
            };
            s.bounds = b;
        }
    } else {
        fail(place + ".shape",
             "unknown shape \"" + kind + "\" (roundedRect, circle, ellipse, polygon, line)");
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(common.begin(), common.end(), it.key()) == common.end() &&
            std::find(own.begin(), own.end(), it.key()) == own.end())
            fail(place + "." + it.key(), "unknown key of a " + kind);
    s.paint = fill(need("fill"), place + ".fill");
    if (j.contains("stroke")) s.stroke = std::max(number(j["stroke"], place + ".stroke"), 0.0f);
    if (j.contains("softness"))
        s.softness = std::max(number(j["softness"], place + ".softness"), 0.0f);
    if (j.contains("opacity"))
        s.opacity = std::clamp(number(j["opacity"], place + ".opacity"), 0.0f, 1.0f);
    if (j.contains("offset")) s.offset = point(j["offset"], place + ".offset");
    return s;
}

void paint(const Shape& s, int w, int h, std::vector<float>& rgba) {
    // One pixel of anti-aliasing, widened by the softness.
    const float reach = 0.5f + s.softness * 0.5f;
    const float grow = s.stroke * 0.5f + reach + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x + s.offset.x - grow)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y + s.offset.y - grow)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(s.bounds.z + s.offset.x + grow)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(s.bounds.w + s.offset.y + grow)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = s.distance(p - s.offset);
            if (s.stroke > 0) d = std::fabs(d) - s.stroke * 0.5f;
            const float cover = std::clamp(0.5f - d / (2 * reach), 0.0f, 1.0f);
            if (cover <= 0) continue;
            const Color c = s.paint(p - s.offset);
            const float a = c.a * cover * s.opacity;
            // Rows from the top; colours kept premultiplied while painting.
            float* px = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) +
                               static_cast<size_t>(x)) *
                              4];
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

// Straight colours of the premultiplied paint; transparent pixels take the colour of their
// painted neighbours (two pixels out), so that filtering at the edges of shapes does not blend
// in black.
std::vector<uint8_t> straight(const std::vector<float>& rgba, int w, int h) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<Vec3> colour(n, Vec3(0));
    std::vector<bool> known(n, false);
    for (size_t i = 0; i < n; ++i)
        if (rgba[i * 4 + 3] > 0) {
            const float a = rgba[i * 4 + 3];
            colour[i] = Vec3(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]) / a;
            known[i] = true;
        }
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<bool> was = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i =
                    static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (was[i]) continue;
                Vec3 sum(0);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t k = static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                         static_cast<size_t>(nx);
                        if (!was[k]) continue;
                        sum += colour[k];
                        ++count;
                    }
                if (count == 0) continue;
                colour[i] = sum / static_cast<float>(count);
                known[i] = true;
            }
    }
    std::vector<uint8_t> out(n * 4);
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c)
            out[i * 4 + static_cast<size_t>(c)] = byte(colour[i][c]);
        out[i * 4 + 3] = byte(rgba[i * 4 + 3]);
    }
    return out;
}

}  // namespace

bool drawPicture(const Json& recipe, Texture& out, Vec4& border, std::string& error) {
    try {
        if (!recipe.is_object()) fail("(top)", "expected an object with size and shapes");
        for (auto it = recipe.begin(); it != recipe.end(); ++it)
            if (it.key() != "size" && it.key() != "border" && it.key() != "shapes")
                fail(it.key(), "unknown key of a picture (size, border, shapes)");
        if (!recipe.contains("size")) fail("size", "a picture needs a size");
        const Vec2 size = point(recipe["size"], "size");
        if (size.x < 1 || size.y < 1 || size.x > 2048 || size.y > 2048)
            fail("size", "width and height are 1 to 2048 pixels");
        border = Vec4(0);
        if (recipe.contains("border")) {
            const Json& b = recipe["border"];
            if (!b.is_array() || b.size() != 4)
                fail("border", "expected [left, bottom, right, top]");
            for (int i = 0; i < 4; ++i)
                border[i] = number(b[static_cast<size_t>(i)], "border[" + std::to_string(i) + "]");
        }
        if (!recipe.contains("shapes") || !recipe["shapes"].is_array())
            fail("shapes", "expected a list of shapes");
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        std::vector<float> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.0f);
        const Json& shapes = recipe["shapes"];
        for (size_t i = 0; i < shapes.size(); ++i)
            paint(shape(shapes[i], "shapes[" + std::to_string(i) + "]"), w, h, rgba);
        out.width = w;
        out.height = h;
        out.channels = 4;
        out.pixels = straight(rgba, w, h);
        out.markChanged();
        return true;
    } catch (const Fault& f) {
        error = f.place + ": " + f.reason;
        return false;
    }
}

}  // namespace sl
