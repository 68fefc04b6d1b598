// Mesh of an object.
#include "platform/render/MeshFilter.h"

namespace sl {

MeshPtr MeshFilter::mesh() {
    if (!owned_) {
        // The copy replaces sharedMesh, so later calls return it again.
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        owned_ = true;
    }
    return sharedMesh;
}

void MeshFilter::setMesh(MeshPtr m) {
    sharedMesh = std::move(m);
    // Counts as owned, so mesh() returns it uncopied.
    owned_ = true;
}

}  // namespace sl
