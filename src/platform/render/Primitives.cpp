// Procedural primitives, flat shaded: faces are emitted one by one, each turned so that its
// winding is clockwise seen from outside (the shapes are convex around the origin).
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sl::primitives {

namespace {

// Adds a convex planar polygon as a fan; flips it when its normal points at the origin.
void addFace(Mesh& m, std::vector<Vec3> pts, const Vec3& outwardHint = Vec3(0)) {
    // Two points are left when both rings of a lathe band shrink to the axis or coincide, and such
    // a face has no area to draw.
    if (pts.size() < 3) return;
    Vec3 centroid(0);
    for (const auto& p : pts)
        centroid += p;
    centroid /= static_cast<float>(pts.size());
    Vec3 n(0);
    // Summing the cross products of the fan gives a normal whose length is twice the area, so a 1
    // by 1 square gives 2. A collinear first corner adds nothing and does no harm.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        n += glm::cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
    if (glm::length(n) < 1e-9f) return;  // degenerate (a cap of zero size)
    // The centroid shows the outside only while the face's plane misses the origin. Faces through
    // the origin, such as the quad or the wedge's slope, need the hint.
    const Vec3 out = glm::length(outwardHint) > 0 ? outwardHint : centroid;
    if (glm::dot(n, out) < 0) {
        std::reverse(pts.begin(), pts.end());
        n = -n;
    }
    n = glm::normalize(n);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const auto& p : pts) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(Color::white());
        // Planar coordinates in the face's own frame; good enough for tiling textures.
        const Vec3 axis = std::abs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // The axis switches to x for faces that look up or down, since y would be nearly parallel
        // to n and the cross product close to zero. The coordinates are in units of length: a face
        // 1 wide centred on the axis runs from 0 to 1, one 2 wide from -0.5 to 1.5.
        const Vec3 u = glm::normalize(glm::cross(axis, n));
        const Vec3 v = glm::cross(n, u);
        m.uv.push_back(Vec2(glm::dot(p, u) + 0.5f, glm::dot(p, v) + 0.5f));
    }
    // A face of n corners becomes n - 2 triangles, so a quad gives (0, 1, 2) and (0, 2, 3) counted
    // from base.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        m.triangles.push_back(base);
        m.triangles.push_back(base + i);
        m.triangles.push_back(base + i + 1);
    }
}

// Angle 0 lies on +z and a quarter turn on +x.
Vec3 ring(float angle, float rx, float rz, float y) {
    return Vec3(std::sin(angle) * rx, y, std::cos(angle) * rz);
}

float step(int segments, int i) {
    return 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
}

// Lathe of a profile (radius fraction, y) around y; flat faces between successive rings.
Mesh lathe(const std::vector<Vec2>& profile, const Vec3& size, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    const float rx = size.x * 0.5f, rz = size.z * 0.5f;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 a = profile[k], b = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            const float t0 = step(segments, i), t1 = step(segments, i + 1);
            std::vector<Vec3> pts;
            // Drops a corner that coincides with an earlier one, so a band that ends on the axis
            // yields triangles. The tolerance matters at sphere poles, where the cosine of a
            // quarter turn is not exactly 0 in floats.
            auto push = [&](const Vec3& p) {
                for (const auto& q : pts)
                    if (glm::length(q - p) < 1e-6f) return;
                pts.push_back(p);
            };
            // Only the profile's x is scaled by the size; its y is already a final height. The
            // corners go around the face, as the fan in addFace needs.
            push(ring(t0, rx * a.x, rz * a.x, a.y));
            push(ring(t1, rx * a.x, rz * a.x, a.y));
            push(ring(t1, rx * b.x, rz * b.x, b.y));
            push(ring(t0, rx * b.x, rz * b.x, b.y));
            addFace(m, pts);
        }
    }
    return m;
}

// The radius is a fraction of the half extents, as in a lathe profile. Both caps list their
// corners in the same direction, and the hint makes addFace turn one of them.
void addCap(Mesh& m, float radius, const Vec3& size, int segments, float y, bool up) {
    if (radius <= 0) return;
    std::vector<Vec3> pts;
    for (int i = 0; i < segments; ++i)
        pts.push_back(ring(step(segments, i), size.x * 0.5f * radius, size.z * 0.5f * radius, y));
    addFace(m, pts, Vec3(0, up ? 1.0f : -1.0f, 0));
}

}  // namespace

Mesh box(const Vec3& size) {
    return bevelledBox(size, 0.0f);
}

Mesh bevelledBox(const Vec3& size, float bevel) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // The bevel stays just below half the shortest side so that the six main faces keep some area.
    // On a unit box 0.1 leaves faces from -0.4 to 0.4, and 2 is cut to 0.4995.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    // For a corner (sx, sy, sz): the corner point of the x, y and z face.
    auto px = [&](float sx, float sy, float sz) {
        return Vec3(sx * h.x, sy * (h.y - b), sz * (h.z - b));
    };
    auto py = [&](float sx, float sy, float sz) {
        return Vec3(sx * (h.x - b), sy * h.y, sz * (h.z - b));
    };
    auto pz = [&](float sx, float sy, float sz) {
        return Vec3(sx * (h.x - b), sy * (h.y - b), sz * h.z);
    };
    const float s[2] = {-1.0f, 1.0f};
    for (float a : s) {
        addFace(m, {px(a, -1, -1), px(a, 1, -1), px(a, 1, 1), px(a, -1, 1)}, Vec3(a, 0, 0));
        addFace(m, {py(-1, a, -1), py(1, a, -1), py(1, a, 1), py(-1, a, 1)}, Vec3(0, a, 0));
        addFace(m, {pz(-1, -1, a), pz(1, -1, a), pz(1, 1, a), pz(-1, 1, a)}, Vec3(0, 0, a));
    }
    // Without a bevel the three corner points coincide, and the strips and corner triangles would
    // have no area.
    if (b <= 0) return m;
    // The four sign pairs give one edge strip per direction, 12 in total, and w adds the 8 corner
    // triangles.
    for (float u : s)
        for (float v : s) {
            addFace(m, {px(u, v, -1), px(u, v, 1), py(u, v, 1), py(u, v, -1)}, Vec3(u, v, 0));
            addFace(m, {px(u, -1, v), px(u, 1, v), pz(u, 1, v), pz(u, -1, v)}, Vec3(u, 0, v));
            addFace(m, {py(-1, u, v), py(1, u, v), pz(1, u, v), pz(-1, u, v)}, Vec3(0, u, v));
            for (float w : s)
                addFace(m, {px(u, v, w), py(u, v, w), pz(u, v, w)}, Vec3(u, v, w));
        }
    return m;
}

Mesh cylinder(const Vec3& size, int segments) {
    // Clamped here as well as in lathe, because addCap uses the count as it is and its rim must
    // match the sides.
    segments = std::max(segments, 3);
    const float hy = size.y * 0.5f;
    Mesh m = lathe({{1.0f, -hy}, {1.0f, hy}}, size, segments);
    addCap(m, 1.0f, size, segments, hy, true);
    addCap(m, 1.0f, size, segments, -hy, false);
    return m;
}

Mesh cone(const Vec3& size, int segments) {
    segments = std::max(segments, 3);
    const float hy = size.y * 0.5f;
    // The top radius of 0 turns the sides into triangles that meet at the tip, so only the bottom
    // needs a cap.
    Mesh m = lathe({{1.0f, -hy}, {0.0f, hy}}, size, segments);
    addCap(m, 1.0f, size, segments, -hy, false);
    return m;
}

Mesh sphere(const Vec3& size, int segments) {
    segments = std::max(segments, 4);
    const int rings = std::max(segments / 2, 2);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to 90 degrees: 12 segments give 6 rings, a profile point every 30 degrees.
        // Both ends close on the axis, so no caps are needed.
        const float a = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi * 0.5f;
        profile.push_back({std::cos(a), std::sin(a) * size.y * 0.5f});
    }
    return lathe(profile, size, segments);
}

Mesh capsule(const Vec3& size, int segments) {
    segments = std::max(segments, 4);
    const float radius = std::min(size.x, size.z) * 0.5f;
    // Half the straight part: size (1, 2, 1) gives radius 0.5 and half 0.5, so y runs from -1 to
    // 1. With a height below the diameter it is 0 and the shape is as tall as the diameter.
    const float half = std::max(size.y * 0.5f - radius, 0.0f);
    const int rings = std::max(segments / 4, 2);
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = kPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings) - kPi * 0.5f;
        profile.push_back({std::cos(a), -half + std::sin(a) * radius});
    }
    // Both loops include the equator ring, and the band between the two copies is the straight
    // side. When half is 0 that band collapses and addFace skips it.
    for (int r = 0; r <= rings; ++r) {
        const float a = kPi * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({std::cos(a), half + std::sin(a) * radius});
    }
    return lathe(profile, size, segments);
}

Mesh wedge(const Vec3& size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 a(-h.x, -h.y, -h.z), b(-h.x, -h.y, h.z), c(-h.x, h.y, h.z);
    const Vec3 d(h.x, -h.y, -h.z), e(h.x, -h.y, h.z), f(h.x, h.y, h.z);
    addFace(m, {a, b, e, d}, Vec3(0, -1, 0));
    addFace(m, {b, c, f, e}, Vec3(0, 0, 1));
    // The slope passes through the origin, so the hint is its normal: (0, h.z, -h.y) is
    // perpendicular to the rise (0, h.y, h.z).
    addFace(m, {a, c, f, d}, Vec3(0, h.z, -h.y));
    addFace(m, {a, b, c}, Vec3(-1, 0, 0));
    addFace(m, {d, e, f}, Vec3(1, 0, 0));
    return m;
}

Mesh quad(const Vec2& size) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    addFace(m, {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}}, Vec3(0, 0, -1));
    // Replaces the coordinates from addFace so that the image fills the quad at any size. The
    // order fits because the corners above already face -z and are not reversed.
    m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    return m;
}

// Keep these names in step with make: RenderAssets dereferences the result of make after checking
// the kind here.
bool isKind(const std::string& k) {
    return k == "box" || k == "bevelledBox" || k == "cylinder" || k == "cone" || k == "sphere" ||
           k == "capsule" || k == "wedge" || k == "quad";
}

std::optional<Mesh> make(const PrimitiveShape& s) {
    Mesh m;
    if (s.kind == "box")
        m = box(s.size);
    else if (s.kind == "bevelledBox")
        m = bevelledBox(s.size, s.bevel);
    else if (s.kind == "cylinder")
        m = cylinder(s.size, s.segments);
    else if (s.kind == "cone")
        m = cone(s.size, s.segments);
    else if (s.kind == "sphere")
        m = sphere(s.size, s.segments);
    else if (s.kind == "capsule")
        m = capsule(s.size, s.segments);
    else if (s.kind == "wedge")
        m = wedge(s.size);
    else if (s.kind == "quad")
        m = quad(Vec2(s.size.x, s.size.y));
    else
        return std::nullopt;
    m.setColor(s.color);
    return m;
}

}  // namespace sl::primitives
