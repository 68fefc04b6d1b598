// Rasterising picture recipes: each shape is a signed distance (negative inside) turned into
// coverage over one pixel (plus its softness), filled with a colour or gradient and painted over
// what is there.
#include "platform/render/Picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Color.h"
#include "platform/JsonReader.h"

namespace sl {

namespace {

// Coordinates, radii and widths stay within this many pixels.
constexpr double kReach = 1e5;

bool point(JsonReader& r, const Json& j, Vec2& out) {
    // The shape of the value is checked first, so a wrong type or length gets a message that shows
    // what was found.
    if (!j.is_array() || j.size() != 2) return r.fail("expected [x, y], got " + excerpt(j));
    return r.read(j, out, -kReach, kReach);
}

bool colour(JsonReader& r, const Json& j, Color& out) {
    if (!j.is_string() || !parseHexColor(j.get<std::string>(), out))
        return r.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + excerpt(j));
    return true;
}

// The member `key` of `o` read by `read` with the path kept; false when it is absent.
template <class Read>
bool member(const JsonObject& o, const char* key, const std::string& kind, JsonReader& r,
            Read&& read) {
    const Json* v = o.find(key);
    // A missing key is reported before the path is extended, so the message points at the object
    // that lacks it.
    if (!v) return r.fail("a " + kind + " needs \"" + key + "\"");
    PathScope at(r, key);
    return read(*v);
}

struct Stop {
    float t;
    Color c;
};

// A fill: a colour at every point of the picture.
using Fill = std::function<Color(const Vec2&)>;

// Needs at least one stop, in rising order. Outside the stops the end colours hold; between stops
// at 0 and 0.5, a t of 0.25 mixes the two colours evenly. Two stops with the same t make a hard
// edge: up to that t the first applies, beyond it the second.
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

bool stops(JsonReader& r, const Json& j, std::vector<Stop>& out) {
    if (!j.is_array() || j.size() < 2) return r.fail("expected at least two [t, colour] stops");
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(r, i);
        if (!j[i].is_array() || j[i].size() != 2) return r.fail("expected [t, colour]");
        Stop stop;
        {
            // The braces end this path entry before the colour is read, so an error names either
            // element 0 or element 1 of the stop.
            PathScope t(r, size_t{0});
            if (!r.read(j[i][0], stop.t, -kReach, kReach)) return false;
        }
        {
            PathScope c(r, size_t{1});
            if (!colour(r, j[i][1], stop.c)) return false;
        }
        // The lookup in at() walks the list in order, so a stop may not lie before the previous
        // one. An equal t passes.
        if (i > 0 && stop.t < out.back().t) return r.fail("stops go from 0 up to 1");
        out.push_back(stop);
    }
    return true;
}

bool fill(JsonReader& r, const Json& j, Fill& out) {
    if (j.is_string()) {
        Color c;
        if (!colour(r, j, c)) return false;
        // The closure keeps its own copy of the colour and ignores the point, so it does not
        // depend on the JSON afterwards.
        out = [c](const Vec2&) { return c; };
        return true;
    }
    if (!j.is_object()) return r.fail("expected a colour or a gradient");
    std::vector<Stop> s;
    // The kind is settled before the keys are checked, because each gradient allows a different
    // set. An object with neither name goes through the radial set and ends at the last message.
    const bool linear = j.contains("linear");
    const JsonObject o(r, j,
                       linear
                           ? std::initializer_list<std::string_view>{"linear", "from", "to"}
                           : std::initializer_list<std::string_view>{"radial", "center", "radius"});
    if (!o) return false;
    // A missing key returns false here without recording any error, which is why presence is
    // tested first wherever a message is wanted.
    const auto read = [&](const char* key, auto& value, auto&& how) {
        const Json* v = o.find(key);
        PathScope at(r, key);
        return v && how(*v, value);
    };
    const auto readPoint = [&](const Json& v, Vec2& p) { return point(r, v, p); };
    if (linear) {
        Vec2 a, b;
        if (!read("linear", s, [&](const Json& v, auto& x) { return stops(r, v, x); }))
            return false;
        if (!o.has("from") || !o.has("to")) return r.fail("a linear gradient needs from and to");
        if (!read("from", a, readPoint) || !read("to", b, readPoint)) return false;
        const Vec2 d = b - a;
        // The floor avoids dividing by zero when from and to coincide; t is then 0 at every point.
        const float len2 = std::max(glm::dot(d, d), 1e-6f);
        // Projects the point onto the line so that t is 0 at from and 1 at to. From (0, 0) to (10,
        // 0), the point (5, 7) gives 50 / 100 = 0.5; distance sideways does not count.
        out = [s, a, d, len2](const Vec2& p) { return at(s, glm::dot(p - a, d) / len2); };
        return true;
    }
    if (o.has("radial")) {
        Vec2 c;
        float radius = 0;
        if (!read("radial", s, [&](const Json& v, auto& x) { return stops(r, v, x); }))
            return false;
        if (!o.has("center") || !o.has("radius"))
            return r.fail("a radial gradient needs center and radius");
        if (!read("center", c, readPoint) || !o.optional("radius", radius, -kReach, kReach))
            return false;
        // Zero and negative radii become a tiny positive one, so the division below holds.
        radius = std::max(radius, 1e-3f);
        // t grows with the distance from the centre: at radius 20, a point 5 pixels away reads the
        // stops at 0.25.
        out = [s, c, radius](const Vec2& p) { return at(s, glm::length(p - c) / radius); };
        return true;
    }
    return r.fail("a gradient is {\"linear\": ...} or {\"radial\": ...}");
}

float segmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    // The nearest spot on the segment, clamped to its ends, which gives lines round caps. From (0,
    // 0) to (10, 0), the point (13, 4) has t 1.3, clamped to 1, and distance 5. The floor covers
    // two equal end points.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// One parsed shape in picture pixels, with y counted upwards. The distance, bounds and fill ignore
// the offset; paint() applies it to all three, so a gradient moves along with its shape.
struct Shape {
    std::function<float(const Vec2&)> distance;
    Vec4 bounds;  // x0, y0, x1, y1 of where the distance can be below the reach
    Fill paint;
    // A stroke of 0 fills the inside; a larger one paints a band that wide, centred on the
    // outline.
    float stroke = 0, softness = 0, opacity = 1;
    Vec2 offset{0, 0};
};

// The shape's object, refusing keys that its kind does not have.
JsonObject shapeObject(JsonReader& r, const Json& j, const std::string& kind, const char* unknown) {
    if (kind == "roundedRect")
        return JsonObject(
            r, j, {"shape", "fill", "stroke", "softness", "offset", "opacity", "rect", "radius"},
            unknown);
    if (kind == "circle")
        return JsonObject(
            r, j, {"shape", "fill", "stroke", "softness", "offset", "opacity", "center", "radius"},
            unknown);
    if (kind == "ellipse")
        return JsonObject(
            r, j, {"shape", "fill", "stroke", "softness", "offset", "opacity", "center", "radii"},
            unknown);
    if (kind == "polygon")
        return JsonObject(
            r, j, {"shape", "fill", "stroke", "softness", "offset", "opacity", "points"}, unknown);
    // What remains is a line, since shape() turns down other kinds before calling this.
    return JsonObject(
        r, j, {"shape", "fill", "stroke", "softness", "offset", "opacity", "points", "width"},
        unknown);
}

bool shape(JsonReader& r, const Json& j, Shape& s) {
    const auto kindIt = j.is_object() ? j.find("shape") : j.end();
    if (!j.is_object() || kindIt == j.end() || !kindIt->is_string())
        return r.fail("a shape is an object with \"shape\"");
    const std::string kind = kindIt->get<std::string>();
    // Checked before the keys, so a misspelt kind is reported as such and not as a list of keys
    // that do not fit.
    if (kind != "roundedRect" && kind != "circle" && kind != "ellipse" && kind != "polygon" &&
        kind != "line") {
        PathScope at(r, "shape");
        return r.fail("unknown shape " + excerpt(*kindIt) +
                      " (roundedRect, circle, ellipse, polygon, line)");
    }
    const std::string unknown = "unknown key of a " + kind;
    const JsonObject o = shapeObject(r, j, kind, unknown.c_str());
    if (!o) return false;
    const auto readPoint = [&](const Json& v, Vec2& p) { return point(r, v, p); };
    if (kind == "roundedRect") {
        float f[4] = {0, 0, 0, 0}, rad = 0;
        if (!member(o, "rect", kind, r,
                    [&](const Json& v) {
                        if (!v.is_array() || v.size() != 4) return r.fail("expected [x, y, w, h]");
                        return r.readFloats(v, f, 4, -kReach, kReach);
                    }) ||
            !o.optional("radius", rad, -kReach, kReach))
            return false;
        const float x = f[0], y = f[1], w = f[2], h = f[3];
        // The radius is held to half the shorter side: a 40 by 20 rectangle asking for 15 gets 10,
        // and its short ends become half circles.
        const float k = std::clamp(rad, 0.0f, std::min(w, h) * 0.5f);
        // The box is shrunk by the corner radius on all sides; taking k off the distance later
        // grows it back with round corners.
        const Vec2 c(x + w * 0.5f, y + h * 0.5f), half(w * 0.5f - k, h * 0.5f - k);
        s.distance = [c, half, k](const Vec2& p) {
            const Vec2 q = glm::abs(p - c) - half;
            // The first term measures outside the shrunken box, the second is the negative depth
            // inside it. For the rectangle 0, 0, 40, 20 with radius 10, the point (45, 10) has q =
            // (15, 0) and distance 15 - 10 = 5; the centre gives -10.
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - k;
        };
        s.bounds = Vec4(x, y, x + w, y + h);
    } else if (kind == "circle" || kind == "ellipse") {
        Vec2 c, rad;
        float radius = 0;
        if (!member(o, "center", kind, r, [&](const Json& v) { return readPoint(v, c); }))
            return false;
        if (kind == "circle") {
            if (!member(o, "radius", kind, r,
                        [&](const Json& v) { return r.read(v, radius, -kReach, kReach); }))
                return false;
            rad = Vec2(radius);
        } else if (!member(o, "radii", kind, r, [&](const Json& v) { return readPoint(v, rad); })) {
            return false;
        }
        // Keeps both radii above zero, since the distance divides by them.
        rad = glm::max(rad, Vec2(1e-3f));
        const float m = std::min(rad.x, rad.y);
        // Measures in units of the radii, then scales back by the smaller one. That is exact for a
        // circle; with radii 20 and 10, the point 30 to the right of the centre gives (1.5 - 1) *
        // 10 = 5, so distances along the longer axis count for less.
        s.distance = [c, rad, m](const Vec2& p) { return (glm::length((p - c) / rad) - 1.0f) * m; };
        s.bounds = Vec4(c.x - rad.x, c.y - rad.y, c.x + rad.x, c.y + rad.y);
    } else {
        std::vector<Vec2> v;
        // Starts inside out, so the first point sets all four sides.
        Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        const bool read = member(o, "points", kind, r, [&](const Json& pts) {
            if (!pts.is_array() || pts.size() < (kind == "line" ? 2u : 3u))
                return r.fail(kind == "line" ? "a line needs two points or more"
                                             : "a polygon needs three points or more");
            for (size_t i = 0; i < pts.size(); ++i) {
                PathScope at(r, i);
                v.emplace_back();
                if (!readPoint(pts[i], v.back())) return false;
                b = Vec4(std::min(b.x, v.back().x), std::min(b.y, v.back().y),
                         std::max(b.z, v.back().x), std::max(b.w, v.back().y));
            }
            return true;
        });
        if (!read) return false;
        if (kind == "line") {
            float width = 0;
            if (!member(o, "width", kind, r,
                        [&](const Json& w) { return r.read(w, width, -kReach, kReach); }))
                return false;
            const float half = width * 0.5f;
            // The points are captured by copy, because the local list is gone by the time the
            // shape is painted.
            s.distance = [v, half](const Vec2& p) {
                float d = 1e9f;
                for (size_t i = 1; i < v.size(); ++i)
                    d = std::min(d, segmentDistance(p, v[i - 1], v[i]));
                return d - half;
            };
            // The points mark the middle of the line, so the box grows by half the width on each
            // side.
            s.bounds = Vec4(b.x - half, b.y - half, b.z + half, b.w + half);
        } else {
            // The nearest edge gives the size of the distance and the winding count gives its
            // sign.
            s.distance = [v](const Vec2& p) {
                float d = 1e9f;
                int winding = 0;
                // k trails i and starts at the last point, so the closing edge from last to first
                // is included.
                for (size_t i = 0, k = v.size() - 1; i < v.size(); k = i++) {
                    d = std::min(d, segmentDistance(p, v[k], v[i]));
                    const Vec2 &a = v[k], &c = v[i];
                    // Positive when p lies to the left of the edge from a to c.
                    const float cross = (c.x - a.x) * (p.y - a.y) - (p.x - a.x) * (c.y - a.y);
                    // Counts edges that pass p's height to its right, +1 going up and -1 going
                    // down. One end of the height test is inclusive and the other is not, so a
                    // corner exactly level with p is not counted twice. In the square (0, 0), (4,
                    // 0), (4, 4), (0, 4), the point (1, 2) meets just the right edge: winding 1,
                    // distance -1.
                    if (a.y <= p.y && c.y > p.y && cross > 0) ++winding;
                    if (a.y > p.y && c.y <= p.y && cross < 0) --winding;
                }
                // Nonzero means inside, so the points may run in either direction, and parts wound
                // twice the same way stay filled.
                return winding != 0 ? -d : d;
            };
            s.bounds = b;
        }
    }
    // The fill is required; the other three keep the defaults of Shape when absent.
    if (!member(o, "fill", kind, r, [&](const Json& f) { return fill(r, f, s.paint); }) ||
        !o.optional("stroke", s.stroke, -kReach, kReach) ||
        !o.optional("softness", s.softness, -kReach, kReach) ||
        !o.optional("opacity", s.opacity, -kReach, kReach))
        return false;
    if (const Json* off = o.find("offset")) {
        PathScope at(r, "offset");
        if (!readPoint(*off, s.offset)) return false;
    }
    s.stroke = std::max(s.stroke, 0.0f);
    // With softness at 0 or more, the reach in paint() is at least half a pixel, so its division
    // for the coverage is valid.
    s.softness = std::max(s.softness, 0.0f);
    s.opacity = std::clamp(s.opacity, 0.0f, 1.0f);
    return true;
}

void paint(const Shape& s, int w, int h, std::vector<float>& rgba) {
    // One pixel of anti-aliasing, widened by the softness.
    const float reach = 0.5f + s.softness * 0.5f;
    // How far paint can go beyond the bounds, plus a spare pixel. Stroke 4 and softness 2 give 2 +
    // 1.5 + 1 = 4.5.
    const float grow = s.stroke * 0.5f + reach + 1;
    // The box is cut to the picture, which keeps the buffer index in range; a shape wholly outside
    // leaves an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x + s.offset.x - grow)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y + s.offset.y - grow)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(s.bounds.z + s.offset.x + grow)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(s.bounds.w + s.offset.y + grow)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Samples the middle of the pixel.
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Taking the offset from the point moves the shape by plus the offset.
            float d = s.distance(p - s.offset);
            // Turns the outline into a band: with stroke 4, points 2 pixels to either side of it
            // get distance 0 and so form the new edge.
            if (s.stroke > 0) d = std::fabs(d) - s.stroke * 0.5f;
            // Falls from 1 to 0 across the edge. Without softness the reach is 0.5, so distances
            // of -0.5, 0 and 0.25 give coverage 1, 0.5 and 0.25.
            const float cover = std::clamp(0.5f - d / (2 * reach), 0.0f, 1.0f);
            if (cover <= 0) continue;
            const Color c = s.paint(p - s.offset);
            const float a = c.a * cover * s.opacity;
            // Rows from the top; colours kept premultiplied while painting.
            float* px = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) +
                               static_cast<size_t>(x)) *
                              4];
            // The new paint goes over the old, which keeps the share 1 - a. Half-transparent white
            // over opaque black gives 0.5 in each colour and alpha 0.5 + 0.5 = 1.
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
            // Dividing by alpha undoes the premultiplying; pixels with alpha 0 are left out, as
            // they have no colour to recover.
            colour[i] = Vec3(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]) / a;
            known[i] = true;
        }
    for (int pass = 0; pass < 2; ++pass) {
        // Neighbours are looked up in this snapshot, so a pixel filled during the pass does not
        // feed the next one and each pass reaches out by exactly one pixel.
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
                // With no known neighbour the pixel stays black for now; the second pass may still
                // reach it.
                if (count == 0) continue;
                colour[i] = sum / static_cast<float>(count);
                known[i] = true;
            }
    }
    std::vector<uint8_t> out(n * 4);
    const auto byte = [](float v) {
        // Clamps, then rounds to the nearest step, so 0.5 becomes 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c)
            out[i * 4 + static_cast<size_t>(c)] = byte(colour[i][c]);
        // Alpha comes from the paint itself, so pixels that borrowed a colour stay fully
        // transparent.
        out[i * 4 + 3] = byte(rgba[i * 4 + 3]);
    }
    return out;
}

}  // namespace

// Returns false with a message in error when the recipe does not read; out and border are written
// only after everything has succeeded, so a failure leaves them as they were.
bool drawPicture(const Json& recipe, Texture& out, Vec4& border, std::string& error) {
    JsonReader r;
    const JsonObject o(r, recipe, {"size", "border", "shapes"},
                       "unknown key of a picture (size, border, shapes)");
    Vec2 size;
    Vec4 edges(0);
    const bool read = o && member(o, "size", "picture", r, [&](const Json& v) {
                          if (!point(r, v, size)) return false;
                          // Checked before the buffer is allocated: at the limit of 2048 by 2048
                          // it takes 64 MiB of floats.
                          return (size.x >= 1 && size.y >= 1 && size.x <= 2048 && size.y <= 2048) ||
                                 r.fail("width and height are 1 to 2048 pixels");
                      });
    // A bad border does not return here; the error stays in the reader, and the r.ok() tests below
    // skip the painting and report it.
    if (read && o.has("border")) {
        PathScope at(r, "border");
        const Json& b = *o.find("border");
        if (!b.is_array() || b.size() != 4)
            r.fail("expected [left, bottom, right, top]");
        else
            r.read(b, edges, -kReach, kReach);
    }
    // Fractions are dropped, so a width of 10.5 makes 10 pixels.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<float> rgba;
    if (read && r.ok()) {
        rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.0f);
        const Json* shapes = o.find("shapes");
        if (!shapes || !shapes->is_array()) {
            PathScope at(r, "shapes");
            r.fail("expected a list of shapes");
        } else {
            // Shapes are painted as they are read, so later ones in the list cover earlier ones.
            o.each("shapes", [&](const Json& j) {
                Shape s;
                if (!shape(r, j, s)) return false;
                paint(s, w, h, rgba);
                return true;
            });
        }
    }
    // Looks at the reader again, because a shape may have failed after others were already painted
    // into the buffer.
    if (!read || !r.ok()) {
        error = r.error().message();
        return false;
    }
    border = edges;
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels = straight(rgba, w, h);
    // Comes last, once size and pixels agree.
    out.markChanged();
    return true;
}

}  // namespace sl
