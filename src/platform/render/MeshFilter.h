// The mesh of an object, drawn by its MeshRenderer. The shared mesh comes from content (a
// primitive or a mesh file) and may be used by many objects; mesh() gives this object its own
// copy (made on first call) so that code can recolour its vertices.
#pragma once

#include "platform/Component.h"
#include "platform/render/Mesh.h"

namespace sl {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& o) : Component(o), sharedMesh(o.sharedMesh) {}

    MeshPtr sharedMesh;

    MeshPtr mesh();
    void setMesh(MeshPtr m);

private:
    bool owned_ = false;
};

}  // namespace sl
