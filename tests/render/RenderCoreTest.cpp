// Meshes, materials, camera fitting, text layout and draw submission, without a GPU.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/backends/null/NullRenderBackend.h"
#include "platform/render/CameraAspectFit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLayout.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Checks the rendering code by its data: generated triangles, loaded meshes and materials, camera
// framing, glyph placement and the list of draw calls. Most tests build a TestWorld on the render
// fixture folder and ask its RenderAssets for content. The Submission tests go further: they
// install the null backend, load a scene and step the world, and only then read the backend's
// lastFrame, since a step is what fills it. Some of them pick a draw call by its index, so they
// depend on the draw order that the first Submission test pins down.
class PrimitiveKinds : public ::testing::TestWithParam<const char*> {};

TEST_P(PrimitiveKinds, FacesWindClockwiseFromOutsideWithOutwardNormals) {
    PrimitiveShape entry;
    entry.kind = GetParam();
    // Three different extents, so that a mix-up of axes shows in the width check at the end.
    entry.size = Vec3(1.2f, 0.8f, 1.0f);
    const auto m = primitives::make(entry);
    ASSERT_TRUE(m.has_value());
    ASSERT_GT(m->triangles.size(), 0u);
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
        const Vec3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
                   c = m->vertices[m->triangles[t + 2]];
        // The cross product follows the order of the corners: swapping two of them flips its sign
        // and fails the comparison below.
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle collapsed to a line or a point has no direction, and the sign of its normal
        // would be rounding noise.
        if (glm::length(n) < 1e-7f) continue;
        // The winding's normal agrees with the stored one; both point away from the centre.
        EXPECT_GT(glm::dot(n, m->normals[m->triangles[t]]), 0) << GetParam() << " triangle " << t;
        // A flat quad encloses nothing, so it has no centre to point away from.
        if (entry.kind != "quad") {
            // A wedge's slope runs through the centre: its faces may lie on it.
            EXPECT_GT(glm::dot(m->normals[m->triangles[t]], (a + b + c) / 3.0f), -1e-5f)
                << GetParam();
        }
    }
    Vec3 lo, hi;
    m->bounds(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 1.2f, 1e-4) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveKinds,
                         ::testing::Values("box", "bevelledBox", "cylinder", "cone", "sphere",
                                           "capsule", "wedge", "quad"));

TEST(MeshFile, PartsArePlacedTintedAndCounted) {
    TestWorld tw(renderFixtures());
    std::string error;
    const MeshPtr m = tw->system<RenderAssets>().mesh(Json::parse(R"({"parts": [
        {"primitive": "box", "color": "#ff0000", "position": [0, 2, 0]},
        {"primitive": "box", "scale": [2, 1, 1]}]})"),
                                                      error);
    ASSERT_TRUE(m) << error;
    // Two boxes of 24 vertices: four for each of six faces, as faces that meet at a corner need
    // their own normals there.
    EXPECT_EQ(m->vertexCount(), 48);
    Vec3 lo, hi;
    m->bounds(lo, hi);
    // The second box, doubled along x, reaches from -1 to 1; the first, raised by 2, has its top
    // at 2 + 0.5.
    EXPECT_NEAR(lo.x, -1.0f, 1e-5);
    EXPECT_NEAR(hi.y, 2.5f, 1e-5);
    // Vertices keep the order of the parts: index 0 is in the red box, index 47 is the last one of
    // the second box, which names no colour and comes out white.
    EXPECT_EQ(m->colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(m->colors[47], Color::white());
}

// The json goes to the material loader, which has to refuse it with an error containing the text
// in says.
struct BadContent {
    const char* json;
    const char* says;
};

TEST(MaterialFile, FaultsNameThePlaceAndTheReason) {
    const BadContent cases[] = {
        {R"({"colors": {"_Tint": "#ffffff"}})", "names its \"shader\""},
        {R"({"shader": "Scenery", "colors": {"_Tint": "blue"}})", "colors._Tint"},
        {R"({"shader": "Scenery", "queue": "middle"})", "queue"},
        {R"({"shader": "Scenery", "textures": {"_Diffuse": "../secret.png"}})", "content folder"},
        {R"({"shader": "Scenery", "glow": 1})", "unknown key"},
    };
    TestWorld tw(renderFixtures());
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(tw->system<RenderAssets>().material(Json::parse(c.json), error)) << c.json;
        // Searching for a fragment leaves the rest of the message free to change; an error left
        // empty fails here too.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(MaterialFile, RenderersShareTheFileUntilOneAsksForItsOwn) {
    TestWorld tw(renderFixtures());
    GameObject& a = tw->createObject("A");
    GameObject& b = tw->createObject("B");
    std::string error;
    const MaterialPtr m = tw->system<RenderAssets>().material(std::string("Character"), error);
    ASSERT_TRUE(m) << error;
    auto& ra = a.addComponent<MeshRenderer>();
    auto& rb = b.addComponent<MeshRenderer>();
    ra.sharedMaterials = {m};
    rb.sharedMaterials = {m};
    // Asking for material() gives this renderer a copy of its own, which sharedMaterial() returns
    // from then on. The write therefore shows on ra, while rb still reads 0 from the shared
    // material.
    ra.material()->setFloat("_Blend", 0.5f);
    EXPECT_FLOAT_EQ(ra.sharedMaterial()->getFloat("_Blend"), 0.5f);
    EXPECT_FLOAT_EQ(rb.sharedMaterial()->getFloat("_Blend"), 0.0f);
    // A write through the shared pointer does reach rb, because rb never asked for a copy.
    m->setColor("_Tint", {0, 1, 0, 1});
    EXPECT_EQ(rb.sharedMaterial()->getColor("_Tint"), (Color{0, 1, 0, 1}));
}

struct FitCase {
    int width, height;
};

class AspectFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectFit, MainAreaStaysFullyVisibleAndTouchesOneEdge) {
    TestWorld tw(renderFixtures());
    tw->input().setScreenSize(GetParam().width, GetParam().height);
    GameObject& o = tw->createObject("Camera");
    auto& cam = o.addComponent<Camera>();
    auto& fit = o.addComponent<CameraAspectFit>();
    fit.setMainArea(1.0f, 1.7f);
    // The angle spans the width of the area, so half of it, 13 degrees, faces half the width, 0.5.
    // That puts the area at d = 0.5 / tan 13, about 2.17 units from the camera.
    fit.setFieldOfView(26);
    // The area, at the distance where its width spans the horizontal field of view.
    const float d = 0.5f / std::tan(13 * kDegToRad);
    float maxX = 0, maxY = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // Takes the four corners in turn: 0.5 and 0.85 are half of 1.0 and 1.7. In the
            // viewport 0 and 1 are the edges of the screen and 0.5 is its middle.
            const Vec3 v = cam.worldToViewportPoint(Vec3(sx * 0.5f, sy * 0.85f, d));
            EXPECT_GE(v.x, -1e-4);
            EXPECT_LE(v.x, 1 + 1e-4);
            EXPECT_GE(v.y, -1e-4);
            EXPECT_LE(v.y, 1 + 1e-4);
            maxX = std::max(maxX, std::abs(v.x - 0.5f));
            maxY = std::max(maxY, std::abs(v.y - 0.5f));
        }
    // Reaching 0.5 from the middle means touching an edge. A smaller result would mean that the
    // camera leaves a margin on both axes and shows the area smaller than it could.
    EXPECT_NEAR(std::max(maxX, maxY), 0.5f, 1e-3);
}

// The area has an aspect of 1 / 1.7, about 0.588. The screens at 0.5625 and 0.45 are narrower, so
// the width touches; 1920 by 1080 is wider, so the height does; 1000 by 1700 matches and both
// touch.
INSTANTIATE_TEST_SUITE_P(Screens, AspectFit,
                         ::testing::Values(FitCase{1080, 1920}, FitCase{1080, 2400},
                                           FitCase{1920, 1080}, FitCase{1000, 1700}));

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    TestWorld tw(renderFixtures());
    FontPtr font = tw->system<RenderAssets>().defaultFont();
    ASSERT_TRUE(font);
    TextStyle s;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 80;
    const auto r = layoutText(*font, "Stonelight", s, Vec2(200, 100));
    EXPECT_LE(r.extent.x, 200.0f);
    TextStyle bigger = s;
    bigger.bestFit = false;
    // Lays the same word out again one size up with best fit off, to show that the chosen size was
    // the largest. This needs a rectangle too small for size 80: if the choice stopped at maxSize,
    // one more might still fit.
    bigger.size = r.usedSize + 1;
    const auto over = layoutText(*font, "Stonelight", bigger, Vec2(200, 100));
    // One size more runs out of the rectangle or cuts the word across lines.
    EXPECT_TRUE(over.extent.x > 200.0f || over.extent.y > 100.0f || over.splitWord) << r.usedSize;
    EXPECT_FALSE(r.splitWord);
}

// Every glyph of a size in its own place inside the atlas, and the atlas little more than their
// area: one sized for the largest glyph held the menu's sizes in hundreds of megabytes.
TEST(TextLayout, AtlasHoldsItsGlyphsInLittleMoreThanTheirArea) {
    TestWorld tw(renderFixtures());
    FontPtr font = tw->system<RenderAssets>().defaultFont();
    ASSERT_TRUE(font);
    for (int px : {12, 100, 256}) {
        const FontAtlas& a = font->atlas(px);
        ASSERT_TRUE(a.texture);
        const float w = static_cast<float>(a.texture->width),
                    h = static_cast<float>(a.texture->height);
        // One element per texel, so the atlas carries no separate colour channels.
        EXPECT_EQ(a.texture->pixels.size(), static_cast<size_t>(w * h));
        std::vector<Vec4> boxes;  // pixels: x0, y0, x1, y1
        float area = 0;
        for (const auto& [cp, g] : a.glyphs) {
            // In the texture coordinates v grows upwards, with uv.y the upper edge of the glyph
            // and uv.w the lower. 1 - v turns them into rows counted from the top: in an atlas 64
            // high, uv.y = 0.75 becomes row 16.
            const Vec4 b(g.uv.x * w, (1 - g.uv.y) * h, g.uv.z * w, (1 - g.uv.w) * h);
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.z <= w && b.w <= h) << px << " " << cp;
            // The atlas and the metrics have to agree exactly, or text measured with one would not
            // match glyphs spaced by the other.
            EXPECT_EQ(g.advance, font->metrics(px).glyphs.at(cp).advance) << px << " " << cp;
            // Blank glyphs such as the space cover no pixels, so they count neither as area nor as
            // possible overlaps.
            if (b.z - b.x < 1 || b.w - b.y < 1) continue;
            // Padding of one pixel right and below.
            area += (b.z - b.x + 1) * (b.w - b.y + 1);
            boxes.push_back(b);
        }
        // At most 60 percent of the atlas may be empty: 1000 texels of padded glyphs allow an
        // atlas of 2500.
        EXPECT_LE(w * h, 2.5f * area) << px << ": " << w << "x" << h;
        int overlaps = 0;
        // Two boxes overlap when each begins before the other ends on both axes, so boxes that
        // merely touch pass. Pairs with the same top left corner are excused, which lets several
        // characters share one image.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                overlaps += boxes[i].x < boxes[j].z && boxes[j].x < boxes[i].z &&
                            boxes[i].y < boxes[j].w && boxes[j].y < boxes[i].w &&
                            !(boxes[i].x == boxes[j].x && boxes[i].y == boxes[j].y);
        EXPECT_EQ(overlaps, 0) << px;
    }
}

TEST(TextLayout, VisibleCharactersAndColourTags) {
    TestWorld tw(renderFixtures());
    FontPtr font = tw->system<RenderAssets>().defaultFont();
    ASSERT_TRUE(font);
    TextStyle s;
    s.richText = true;
    s.size = 20;
    const auto all = layoutText(*font, "ab<color=#ff0000>cd</color>", s, Vec2(400, 50));
    // Only the four letters become quads; the tags yield none. Index 2 is therefore c, the first
    // letter inside the colour tag, and index 1 is b, just before it.
    ASSERT_EQ(all.quads.size(), 4u);
    EXPECT_EQ(all.quads[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(all.quads[1].color, Color::white());
    // The limit counts letters and not markup: a, b and c remain although a tag stands between b
    // and c.
    s.maxVisibleCharacters = 3;
    EXPECT_EQ(layoutText(*font, "ab<color=#ff0000>cd</color>", s, Vec2(400, 50)).quads.size(), 3u);
    EXPECT_EQ(stripTags("<b>Go</b> <size=30>now</size>"), "Go now");
}

TEST(Submission, EnabledRenderersDrawWithTheirMaterialsProperties) {
    TestWorld tw(renderFixtures());
    useNullBackend(tw.world(), 320, 240);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    tw.step();
    // The cast relies on useNullBackend having installed this very type above.
    auto* backend = static_cast<NullRenderBackend*>(tw->system<RenderSystem>().backend());
    // Reads lastFrame anew at each call, so it serves the frames before and after the ball is
    // switched off.
    auto shaders = [&] {
        std::vector<std::string> out;
        for (const auto& c : backend->lastFrame)
            out.push_back(backend->shaderOf(c));
        return out;
    };
    // Opaque meshes first, the sky where they left gaps, the transparent line last.
    EXPECT_EQ(shaders(), (std::vector<std::string>{"Scenery", "VertexColor", "Sky", "Line"}));
    // The first call is the tile, as the order above shows. The reference points into lastFrame,
    // so it is used up before the next step fills that list again.
    const DrawCall& tile = backend->lastFrame[0];
    ASSERT_TRUE(backend->uniformOf(tile, "_GradientHeight"));
    EXPECT_FLOAT_EQ(backend->uniformOf(tile, "_GradientHeight")->value.x, 4.5f);  // Scenery.json
    tw->find("Ball")->getComponent<MeshRenderer>()->setEnabled(false);
    tw.step();
    EXPECT_EQ(shaders(), (std::vector<std::string>{"Scenery", "Sky", "Line"}));
}

TEST(Submission, RecolouredVerticesAreUploadedAgain) {
    TestWorld tw(renderFixtures());
    useNullBackend(tw.world(), 320, 240);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    tw.step();
    auto* backend = static_cast<NullRenderBackend*>(tw->system<RenderSystem>().backend());
    MeshFilter* f = tw->find("Ball")->getComponent<MeshFilter>();
    // Changes the mesh in place after the first step has drawn it, so the backend sees blue only
    // if the vertices are sent again.
    f->mesh()->setColor({0, 0, 1, 1});
    tw.step();
    // The ball comes second, after the tile.
    const DrawCall& ball = backend->lastFrame[1];
    ASSERT_GT(backend->meshes[ball.mesh].vertices.size(), 0u);
    EXPECT_EQ(backend->meshes[ball.mesh].vertices[0].color, Vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(Submission, MaterialSlotsAreResolvedOnceAndValuesFollowEveryWrite) {
    TestWorld tw(renderFixtures());
    useNullBackend(tw.world(), 320, 240);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    tw.step();
    auto* backend = static_cast<NullRenderBackend*>(tw->system<RenderSystem>().backend());
    // The count after the first frame is the baseline; it must be above zero, or the later
    // comparisons would prove nothing.
    const int resolved = backend->slotQueries;
    ASSERT_GT(resolved, 0);
    MaterialPtr own = tw->find("Ball")->getComponent<MeshRenderer>()->material();
    // Finds the ball by its shader and not by index. Without such a call it returns null, which
    // the assertion stops before the value is read.
    auto ballColour = [&] {
        for (const auto& c : backend->lastFrame)
            if (backend->shaderOf(c) == "VertexColor") return backend->uniformOf(c, "_Color");
        return static_cast<const UniformValue*>(nullptr);
    };
    tw.step();
    const int withCopy = backend->slotQueries;
    EXPECT_GT(withCopy, resolved) << "a renderer's own copy resolves its slots for itself";
    // Writing an existing property asks nothing of the backend; the draw carries the value.
    for (int i = 0; i < 5; ++i) {
        own->setColor("_Color", {0, 0.5f, 1, 1});
        tw.step();
    }
    // Five writes and five frames leave the count where it was; a rise would mean that slots are
    // looked up again for values that merely changed.
    EXPECT_EQ(backend->slotQueries, withCopy);
    ASSERT_TRUE(ballColour());
    EXPECT_EQ(ballColour()->value, Vec4(0, 0.5f, 1, 1));
    // A new property is resolved when it appears.
    own->setFloat("_Glow", 0.5f);
    tw.step();
    EXPECT_GT(backend->slotQueries, withCopy);
    ASSERT_TRUE(backend->uniformOf(backend->lastFrame[1], "_Glow"));
}

}  // namespace
}  // namespace sl::test
