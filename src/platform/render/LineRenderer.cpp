// Line ribbons built on the CPU each frame.
#include "platform/render/LineRenderer.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// For each camera, collect() has buildRibbon() widen the points into a strip facing the eye, then
// uploads it to a dynamic mesh that is kept between frames. The render system creates and destroys
// that mesh, so it must outlive this renderer or onDestroy() must run first. Copying leaves the
// mesh handle out, as two owners would both destroy it.
LineRenderer::LineRenderer(const LineRenderer& o)
    : Renderer(o),
      positions(o.positions),
      useWorldSpace(o.useWorldSpace),
      loop(o.loop),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      widthMultiplier(o.widthMultiplier),
      colorGradient(o.colorGradient) {}

LineRenderer::~LineRenderer() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
}

// Clears the handle and the system so that the destructor does not destroy the mesh a second time.
void LineRenderer::onDestroy() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
    mesh_ = 0;
    system_ = nullptr;
}

void LineRenderer::setPositionCount(int n) {
    positions.resize(static_cast<size_t>(std::max(n, 0)));
}

Vec3 LineRenderer::getPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3(0);
}

void LineRenderer::setPosition(int i, const Vec3& p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

void LineRenderer::setStartColor(const Color& c) {
    setColors(c, endColor());
}
void LineRenderer::setEndColor(const Color& c) {
    setColors(startColor(), c);
}

// Replaces the whole gradient, so setting just one end colour also drops any keys in between.
void LineRenderer::setColors(const Color& start, const Color& end) {
    colorGradient.setKeys({{0, start}, {1, end}}, {{0, start.a}, {1, end.a}});
}

void LineRenderer::buildRibbon(const Vec3& eye, std::vector<Vertex>& v,
                               std::vector<uint32_t>& idx) const {
    v.clear();
    idx.clear();
    std::vector<Vec3> pts;
    pts.reserve(positions.size() + 1);
    const Transform& t = transform();
    for (const auto& p : positions)
        pts.push_back(useWorldSpace ? p : t.transformPoint(p));
    // The repeated first point closes the loop and counts towards the length. Two points are left
    // open, as closing them would only double back.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    float total = 0;
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = total += glm::length(pts[i] - pts[i - 1]);
    const bool noKeys = colorGradient.colorKeys.empty() && colorGradient.alphaKeys.empty();
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction spans both neighbours, which smooths corners; an end point uses its single
        // segment.
        const Vec3 prev = pts[i == 0 ? 0 : i - 1], next = pts[i + 1 < pts.size() ? i + 1 : i];
        Vec3 dir = next - prev;
        if (glm::length(dir) < 1e-6f) dir = Vec3(1, 0, 0);
        Vec3 side = glm::cross(glm::normalize(dir), eye - pts[i]);
        // The cross product vanishes where the line points straight at the eye. World up is tried
        // next, and a fixed axis if the line is vertical too.
        if (glm::length(side) < 1e-6f) side = glm::cross(glm::normalize(dir), Vec3(0, 1, 0));
        if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
        side = glm::normalize(side);
        // Fraction by length, not by index: points at 0, 1 and 4 give 0, 0.25 and 1. With widths 1
        // to 0, the middle half width is 0.375.
        const float f = total > 0 ? along[i] / total : 0.0f;
        const float w = (startWidth + (endWidth - startWidth) * f) * widthMultiplier * 0.5f;
        const Color c = noKeys ? Color::white() : colorGradient.evaluate(f);
        const Vec4 col(c.r, c.g, c.b, c.a);
        // The tiny offset avoids normalising a zero vector when the eye sits exactly on the point.
        const Vec3 n = glm::normalize(eye - pts[i] + Vec3(0, 1e-6f, 0));
        v.push_back({pts[i] - side * w, n, col, Vec2(f, 0)});
        v.push_back({pts[i] + side * w, n, col, Vec2(f, 1)});
        if (i > 0) {
            // Each point adds two vertices, so b is this point's first: for i = 1 the triangles
            // are 0, 1, 3 and 0, 3, 2.
            const auto b = static_cast<uint32_t>(2 * i);
            idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
}

void LineRenderer::collect(RenderSystem& system, const Camera& camera, DrawList& list) {
    const MaterialPtr m = sharedMaterial();
    if (!m || !system.backend()) return;
    if (system_ != &system) {
        system_ = &system;
        mesh_ = system.createDynamicMesh();
    }
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    buildRibbon(camera.transform().position(), v, idx);
    // Fewer than two points give no indices, so nothing is drawn and the division by v.size()
    // below never meets zero.
    if (idx.empty()) return;
    system.updateDynamicMesh(mesh_, v, idx);
    DrawItem item;
    item.material = m.get();
    item.mesh = mesh_;
    item.sortingOrder = sortingOrder;
    Vec3 mid(0);
    for (const auto& x : v)
        mid += x.position;
    item.center = mid / static_cast<float>(v.size());
    list.items.push_back(std::move(item));
}

}  // namespace sl
