// Meshes: triangle lists with per-vertex positions, normals, colours and texture coordinates,
// kept on the CPU; a version number tells the renderer when to upload them again. Built by
// the procedural primitives (Primitives.h), read from mesh files (MeshFile.h) or filled by code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"

namespace sl {

class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;  // one per vertex; white when empty
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;  // three indices per triangle, clockwise seen from outside

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Every vertex colour, then marks the mesh changed.
    void setColors(const std::vector<Color>& c);
    void setColor(const Color& c);
    // Appends another mesh placed by a matrix (normals turned with it), tinted by `tint`.
    void append(const Mesh& other, const Mat4& placement = Mat4(1.0f),
                const Color& tint = Color::white());
    // Fills missing normals, colours and coordinates so every array has one entry per vertex.
    void complete();
    // Shades round shapes smoothly: vertices at one place share the average of their faces'
    // normals, except across edges sharper than `creaseDegrees`.
    void smoothNormals(float creaseDegrees);
    // Call after changing the arrays directly.
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }
    void bounds(Vec3& min, Vec3& max) const;

private:
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace sl
