// Render test helpers.
#include "render/RenderFixture.h"

#include <cstdlib>

#include "platform/SceneManager.h"
#include "platform/backends/egl/OffscreenContext.h"
#include "platform/backends/gles/GlesBackend.h"
#include "platform/backends/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace sl::test {

// Prepares worlds for render tests and judges the resulting pictures. A test that needs real
// pixels calls offscreenAvailable first, then useOffscreen and loadScene; one that needs only draw
// calls starts with useNullBackend. Both backend helpers also set the screen size and hand the
// backend over to the world's RenderSystem.
std::string renderFixtures() {
    return fixturesDir() + "/render";
}

// A failure is remembered by its text: later calls find it filled, skip the attempt and report the
// same reason.
bool offscreenAvailable(std::string& why) {
    // One context for the whole test program; it lives until the program ends.
    static OffscreenContext* context = nullptr;
    static std::string failure;
    if (!context && failure.empty()) {
        auto* c = new OffscreenContext();
        if (c->create(failure))
            context = c;
        else
            delete c;
    }
    why = failure;
    return context != nullptr;
}

void useOffscreen(World& world, int width, int height, int samples) {
    world.input().setScreenSize(width, height);
    auto b = std::make_unique<GlesBackend>();
    b->setOffscreen(true);
    b->setMultisampling(samples);
    world.system<RenderSystem>().setBackend(std::move(b));
}

void useNullBackend(World& world, int width, int height) {
    world.input().setScreenSize(width, height);
    world.system<RenderSystem>().setBackend(std::make_unique<NullRenderBackend>());
}

std::string loadScene(World& world, const std::string& name) {
    return world.scenes().loadNow(name);
}

double differsFromReference(const Picture& image, const std::string& name, int tol,
                            std::string& error) {
    const std::string path = renderFixtures() + "/reference/" + name + ".png";
    const char* update = std::getenv("SL_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        // Errors count as 1.0, every pixel different, so a caller that looks only at the share
        // fails too.
        if (!writePng(path, image, error)) return 1.0;
        return 0.0;
    }
    Picture ref;
    if (!readPng(path, ref, error)) return 1.0;
    // The loop below uses one offset for both pictures, so their sizes must match.
    if (ref.width != image.width || ref.height != image.height) {
        error = "reference size differs";
        return 1.0;
    }
    size_t bad = 0;
    // Alpha is ignored, and the break counts a pixel once however many channels differ. With a
    // tolerance of 24, a difference of 25 counts and 24 does not.
    for (size_t i = 0; i < ref.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(int(ref.rgba[i + k]) - int(image.rgba[i + k])) > tol) {
                ++bad;
                break;
            }
    return static_cast<double>(bad) / static_cast<double>(ref.rgba.size() / 4);
}

// The weights add up to 1, so the result stays within 0 to 255; full green gives about 150.
float luminance(const uint8_t* px) {
    return 0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2];
}

}  // namespace sl::test

// The GL driver keeps a few allocations for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}
