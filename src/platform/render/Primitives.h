// Procedural primitives for the low-poly look: every face has its own vertices and its face
// normal (flat shading). All are centred on the origin; `size` is the full extent on x, y, z.
// Round shapes run along y; `segments` is the number of sides around (and rings for spheres).
#pragma once

#include <optional>
#include <string>

#include "platform/render/Mesh.h"

namespace sl {

struct PrimitiveShape {
    std::string kind = "box";  // box, bevelledBox, cylinder, cone, sphere, capsule, wedge, quad
    Vec3 size{1, 1, 1};
    float bevel = 0.1f;  // bevelledBox: width of the cut edges
    int segments = 12;
    Color color = Color::white();  // vertex colour
};

namespace primitives {
Mesh box(const Vec3& size);
Mesh bevelledBox(const Vec3& size, float bevel);
Mesh cylinder(const Vec3& size, int segments);
Mesh cone(const Vec3& size, int segments);
Mesh sphere(const Vec3& size, int segments);
Mesh capsule(const Vec3& size, int segments);  // size.y is the full height, caps included
// A ramp: full height at +z, down to the bottom edge at -z.
Mesh wedge(const Vec3& size);
// A rectangle in the xy plane facing -z (towards a camera at the default placement).
Mesh quad(const Vec2& size);

bool isKind(const std::string& kind);
// The primitive described by the entry, or nothing for an unknown kind.
std::optional<Mesh> make(const PrimitiveShape& entry);
}  // namespace primitives

}  // namespace sl
