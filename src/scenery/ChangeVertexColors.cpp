/*
 * Finds which of a mesh, a particle emitter and a line its object carries, once at creation, and
 * paints those it found whenever SetColor is called. The object adds itself to the manager's
 * ChangeColorItems; the manager's UpdateVertexColors then works out a colour for it and passes it
 * to SetColor.
 */
#include "scenery/ChangeVertexColors.h"

#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace sl {

void ChangeVertexColors::onCreate() {
    if (ColorManager* cm = ColorManager::Instance.get()) cm->ChangeColorItems.push_back(this);
    if (MeshFilter* f = getComponent<MeshFilter>(); f && f->sharedMesh) {
        mesh = f->mesh();
        vertexCount = mesh->vertexCount();
        colors.assign(static_cast<size_t>(vertexCount), Color::white());
        if (applySimpleMaterial && ColorManager::Instance)
            if (MeshRenderer* r = getComponent<MeshRenderer>();
                r && ColorManager::Instance->simpleColorMaterial)
                r->setSharedMaterial(ColorManager::Instance->simpleColorMaterial);
    }
    if (ParticleSystem* p = getComponent<ParticleSystem>()) {
        particles = p;
        // Switched on here because SetColor sets only the colour, not this flag.
        p->colorOverLifetimeEnabled = true;
        particleColors = true;
    }
    if (LineRenderer* l = getComponent<LineRenderer>()) {
        rend = l;
        gradient = Gradient{};
    }
}

void ChangeVertexColors::SetColor(const Color& targetColor) {
    current_ = targetColor;
    if (mesh) {
        // One entry per vertex, by the count read at creation, so the mesh must keep that count.
        colors.assign(static_cast<size_t>(vertexCount), targetColor);
        mesh->setColors(colors);
    }
    if (particles) particles->setColorOverLifetime(targetColor);
    if (rend) {
        // Fades in to half opacity in the middle of the line and out again.
        gradient.setKeys({{0, Color::black()}, {0.5f, targetColor}, {1, Color::black()}},
                         {{0, 0}, {0.5f, 0.5f}, {1, 0}});
        rend->colorGradient = gradient;
    }
}

}  // namespace sl
