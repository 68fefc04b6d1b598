// Helpers for render tests: a world on the render fixture folder, an offscreen GL context
// shared by the tests of this program, and reference pictures compared with a tolerance.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Screenshot.h"
#include "support/TestWorld.h"

namespace sl::test {

std::string renderFixtures();  // tests/fixtures/render
// Makes the offscreen context current once; false (with a reason) when there is no GL.
bool offscreenAvailable(std::string& why);
// Gives the world an offscreen GLES backend drawing frames of the given size.
// `samples` per pixel: 4 as the game draws, 1 without multisampling.
void useOffscreen(World& world, int width, int height, int samples = 4);
void useNullBackend(World& world, int width, int height);
std::string loadScene(World& world, const std::string& name);

// Compares with tests/fixtures/render/reference/<name>.png: the share of pixels whose channels
// differ by more than `channelTolerance`. With SL_UPDATE_REFERENCES=1 in the environment the
// reference is rewritten from `image` instead (see README).
double differsFromReference(const Picture& image, const std::string& name, int channelTolerance,
                            std::string& error);

float luminance(const uint8_t* px);

}  // namespace sl::test
