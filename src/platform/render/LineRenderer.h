// Line strips: a list of points (world space, or the object's local space) drawn as a ribbon
// that faces the camera, coloured along its length by a gradient of colour and alpha keys.
// Start and end colours set the gradient's two end keys.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/render/Renderer.h"

namespace sl {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& o);
    ~LineRenderer() override;

    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;  // empty: white

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n);
    Vec3 getPosition(int i) const;
    void setPosition(int i, const Vec3& p);
    void setPositions(std::vector<Vec3> p) { positions = std::move(p); }

    Color startColor() const { return colorGradient.evaluate(0); }
    Color endColor() const { return colorGradient.evaluate(1); }
    void setStartColor(const Color& c);
    void setEndColor(const Color& c);
    void setColors(const Color& start, const Color& end);

    void onDestroy() override;
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

    // The ribbon as it would be drawn for a camera at `eye` (world space); for tests and tools.
    void buildRibbon(const Vec3& eye, std::vector<struct Vertex>& v,
                     std::vector<uint32_t>& i) const;

private:
    RenderSystem* system_ = nullptr;
    uint32_t mesh_ = 0;
};

}  // namespace sl
