// Registration of the engine's render types: the fields content files set on renderers,
// meshes, lines, particles, 3D text, the sky and camera fitting.
#include "platform/PlatformTypes.h"
#include "platform/Registry.h"
#include "platform/render/CameraAspectFit.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/TextMesh.h"

namespace sl {

// Ties each text key to a pointer to a C++ member, in one chain of calls per type. Renderer is
// entered ahead of the types that name it through base, which lets them leave out materials and
// sortingOrder. A C++ member can be renamed as long as its key here stays the same, while a
// changed key no longer matches content written with the old one. Working state, such as a
// renderer's owned flags, is not listed.
void registerRenderTypes(Registry& r) {
    // Each name is paired with its enumerator, so the value comes from the enum and not from the
    // position in this list.
    r.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});

    // The key "mesh" sets sharedMesh, the pointer StaticBatches compares each frame to notice that
    // a batched renderer has changed its mesh.
    r.component<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::sharedMesh);
    // Renderer is abstract because collect is pure virtual, so this entry serves the concrete
    // types below, which draw on its two fields.
    r.component<Renderer>("Renderer")
        .field("materials", &Renderer::sharedMaterials)
        .field("sortingOrder", &Renderer::sortingOrder);
    // "static" is a C++ keyword, hence the member name isStatic. The batched_ and moved_ flags
    // stay out because StaticBatches sets them while running.
    r.component<MeshRenderer>("MeshRenderer")
        .base<Renderer>()
        .field("static", &MeshRenderer::isStatic);
    r.component<ContactShadow>("ContactShadow")
        .base<Renderer>()
        .field("size", &ContactShadow::size)
        .field("strength", &ContactShadow::strength)
        .field("maxHeight", &ContactShadow::maxHeight)
        .field("groundMask", &ContactShadow::groundMask);
    // An inherited sortingOrder still counts here, but collect subtracts 1000000 from it: a value
    // of 5 is drawn with -999995. The quad is not a field, as collect builds it on first use.
    r.component<SkyRenderer>("SkyRenderer")
        .base<Renderer>()
        .field("fogStart", &SkyRenderer::fogStart)
        .field("fogEnd", &SkyRenderer::fogEnd)
        .field("fadeBelow", &SkyRenderer::fadeBelow)
        .field("fadeDepth", &SkyRenderer::fadeDepth);
    r.component<LineRenderer>("LineRenderer")
        .base<Renderer>()
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("colorGradient", &LineRenderer::colorGradient);
    // Besides its fields this type registers methods, under capitalised names that differ from the
    // C++ ones: "Play" calls play.
    r.component<ParticleSystem>("ParticleSystem")
        .base<Renderer>()
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("shapeLength", &ParticleSystem::shapeLength)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("flatten", &ParticleSystem::flatten)
        .field("startColor", &ParticleSystem::startColor)
        .field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop)
        .method("Clear", &ParticleSystem::clear)
        .method("Emit", &ParticleSystem::emit);
    // The keys fontSizeMin and fontSizeMax belong with enableAutoSizing, and rectSize is a field
    // of its own, separate from the font sizes.
    r.component<TextMesh>("TextMesh")
        .base<Renderer>()
        .field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("fontSize", &TextMesh::fontSize)
        .field("enableAutoSizing", &TextMesh::enableAutoSizing)
        .field("fontSizeMin", &TextMesh::fontSizeMin)
        .field("fontSizeMax", &TextMesh::fontSizeMax)
        .field("color", &TextMesh::color)
        .field("alignment", &TextMesh::alignment)
        .field("rectSize", &TextMesh::rectSize)
        .field("richText", &TextMesh::richText)
        .field("maxVisibleCharacters", &TextMesh::maxVisibleCharacters);
    // Has no Renderer base, so materials and sortingOrder are not among its keys.
    r.component<CameraAspectFit>("CameraAspectFit")
        .field("mainAreaWidth", &CameraAspectFit::mainAreaWidth)
        .field("mainAreaHeight", &CameraAspectFit::mainAreaHeight)
        .field("horizontalFieldOfView", &CameraAspectFit::horizontalFieldOfView);
}

}  // namespace sl
