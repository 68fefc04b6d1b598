// Shading of the procedural shapes.
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"

namespace sl::test {
namespace {

// Checks that normal smoothing with a limit of 70 rounds the shading of a sphere yet leaves the
// normals of a box untouched.
TEST(MeshShapes, SmoothedRoundShapesShadeAlongTheSurfaceAndKeepSharpEdges) {
    PrimitiveShape ball;
    ball.kind = "sphere";
    Mesh sphere = *primitives::make(ball);
    sphere.smoothNormals(70);
    // The vertices lie around the origin, so a vertex's own direction is the ideal normal; 0.98
    // allows about 11 degrees of error.
    for (size_t i = 0; i < sphere.vertices.size(); ++i)
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(sphere.vertices[i])), 0.98f) << i;
    PrimitiveShape cube;
    cube.kind = "box";
    Mesh box = *primitives::make(cube);
    const std::vector<Vec3> flat = box.normals;
    box.smoothNormals(70);
    EXPECT_EQ(box.normals, flat) << "right angles stay crisp";
}

}  // namespace
}  // namespace sl::test
