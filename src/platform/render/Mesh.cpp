// Mesh arrays and their helpers.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace sl {

void Mesh::setColors(const std::vector<Color>& c) {
    colors = c;
    // A short list is padded with white and a long one cut: three colours on a four-vertex mesh
    // leave the fourth vertex white.
    colors.resize(vertices.size(), Color::white());
    markChanged();
}

void Mesh::setColor(const Color& c) {
    colors.assign(vertices.size(), c);
    markChanged();
}

void Mesh::append(const Mesh& other, const Mat4& placement, const Color& tint) {
    // The arrays must line up before anything is pushed, or the new normals, colours and
    // coordinates would land on older vertices.
    complete();
    // Taken before the pushes, this offset moves the other mesh's indices: with 4 vertices already
    // here, its index 2 becomes 6.
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, but
    // changes their length, so each is normalised below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vec3(placement * Vec4(other.vertices[i], 1.0f)));
        const Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3(0, 1, 0);
        const Vec3 tn = normalMatrix * n;
        normals.push_back(glm::length(tn) > 0 ? glm::normalize(tn) : Vec3(0, 1, 0));
        const Color c = i < other.colors.size() ? other.colors[i] : Color::white();
        colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        uv.push_back(i < other.uv.size() ? other.uv[i] : Vec2(0));
    }
    // A mirroring placement turns the winding inside out; keep faces pointing outwards.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (size_t t = 0; t + 2 < other.triangles.size(); t += 3) {
        triangles.push_back(base + other.triangles[t]);
        triangles.push_back(base + other.triangles[t + (mirrored ? 2 : 1)]);
        triangles.push_back(base + other.triangles[t + (mirrored ? 1 : 2)]);
    }
    markChanged();
}

void Mesh::complete() {
    const size_t n = vertices.size();
    // A count that differs in either direction discards the existing normals and rebuilds them all
    // from the triangles.
    if (normals.size() != n) {
        // Face normals summed per vertex: enough for meshes that arrive without normals.
        normals.assign(n, Vec3(0));
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // large faces weigh more in the sum.
            const Vec3 fn = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += fn;
            normals[b] += fn;
            normals[c] += fn;
        }
        for (auto& v : normals)
            v = glm::length(v) > 0 ? glm::normalize(v) : Vec3(0, 1, 0);
    }
    colors.resize(n, Color::white());
    uv.resize(n, Vec2(0));
}

void Mesh::smoothNormals(float creaseDegrees) {
    complete();
    // For unit normals the dot product is the cosine of their angle, so a crease of 60 degrees
    // averages normals whose dot is 0.5 or more.
    const float limit = std::cos(creaseDegrees * kDegToRad);
    // Vertices grouped by their place (positions rounded to a tenth of a millimetre).
    std::map<std::array<long, 3>, std::vector<size_t>> places;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = vertices[i];
        places[{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}]
            .push_back(i);
    }
    // Results go to a second array so that later vertices of a group still compare the original
    // normals, not averaged ones.
    std::vector<Vec3> out(normals.size());
    for (const auto& [place, group] : places)
        for (size_t i : group) {
            Vec3 sum(0);
            for (size_t j : group)
                if (glm::dot(normals[i], normals[j]) >= limit) sum += normals[j];
            out[i] = glm::length(sum) > 0 ? glm::normalize(sum) : normals[i];
        }
    normals = std::move(out);
    markChanged();
}

void Mesh::bounds(Vec3& min, Vec3& max) const {
    // A mesh without vertices reports a zero-size box at the origin.
    min = max = Vec3(0);
    if (vertices.empty()) return;
    min = max = vertices[0];
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

}  // namespace sl
