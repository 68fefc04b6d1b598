// Pictures drawn from recipes: coverage, fills, borders and refused recipes.
#include <gtest/gtest.h>

#include "platform/render/Picture.h"
#include "platform/render/RenderAssets.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

using Json = nlohmann::json;

// Alpha and red of the pixel at (x, y) from the bottom left.
int alphaAt(const Texture& t, int x, int y) {
    // Rows are stored from the top with four bytes a pixel, so y is flipped first. In a 32 by 16
    // picture, (8, 8) lies in stored row 7: (7 * 32 + 8) * 4 + 3 = 931.
    return t.pixels[(static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width) +
                     static_cast<size_t>(x)) *
                        4 +
                    3];
}
int redAt(const Texture& t, int x, int y) {
    // Red is the first of the pixel's four bytes, so the offset is the one for alpha without the
    // 3.
    return t.pixels[(static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width) +
                     static_cast<size_t>(x)) *
                    4];
}

Texture draw(const std::string& recipe) {
    Texture t;
    Vec4 border;
    std::string error;
    // This has to be an EXPECT: a fatal ASSERT can't be used in a function that returns a value.
    // After a refused recipe the caller goes on with whatever is in t.
    EXPECT_TRUE(drawPicture(Json::parse(recipe), t, border, error)) << error;
    return t;
}

TEST(Picture, ShapesCoverTheirPixelsWithOnePixelOfSoftEdge) {
    const Texture t = draw(R"({"size": [32, 16], "shapes": [
        {"shape": "circle", "center": [8, 8], "radius": 5, "fill": "#ff0000"},
        {"shape": "roundedRect", "rect": [18, 2, 12, 12], "radius": 0, "fill": "#00ff00"}]})");
    ASSERT_EQ(t.width, 32);
    ASSERT_EQ(t.height, 16);
    EXPECT_EQ(alphaAt(t, 8, 8), 255);
    EXPECT_EQ(redAt(t, 8, 8), 255);
    EXPECT_EQ(alphaAt(t, 1, 1), 0);
    // Pixel centres 5.52 and 4.53 from the centre: just outside, and 0.47 inside the edge.
    EXPECT_EQ(alphaAt(t, 13, 8), 0);
    // Coverage is half a pixel plus the distance inside the edge, held between 0 and 1. The centre
    // (12.5, 8.5) is 4.53 from (8, 8), so 0.5 + 0.47 = 0.97.
    EXPECT_NEAR(alphaAt(t, 12, 8), 0.97 * 255, 1);
    const int edge = alphaAt(t, 11, 11);  // a diagonal edge pixel: partly covered
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // The centre of this pixel is 0.5 inside both sides, which is just enough for full coverage.
    // Its neighbour at 17 is 0.5 outside and gets none.
    EXPECT_EQ(alphaAt(t, 18, 2), 255);  // the square's corner pixel
    EXPECT_EQ(alphaAt(t, 17, 8), 0);
    // Transparent pixels next to paint carry its colour, so edges filter without black.
    EXPECT_EQ(redAt(t, 13, 8), 255);
}

TEST(Picture, GradientsAndStrokesAndOrder) {
    const Texture t = draw(R"({"size": [20, 4], "shapes": [
        {"shape": "roundedRect", "rect": [0, 0, 20, 4],
         "fill": {"linear": [[0, "#000000"], [1, "#ff0000"]], "from": [0, 0], "to": [20, 0]}},
        {"shape": "circle", "center": [10, 2], "radius": 1, "fill": "#00000000"}]})");
    EXPECT_LT(redAt(t, 0, 2), 20);
    EXPECT_GT(redAt(t, 19, 2), 235);
    // The gradient is taken at the pixel's centre: 5.5 / 20 * 255 is about 70.
    EXPECT_NEAR(redAt(t, 5, 2), 70, 8);
    const Texture ring = draw(R"({"size": [20, 20], "shapes": [
        {"shape": "circle", "center": [10, 10], "radius": 8, "stroke": 2, "fill": "#ffffff"}]})");
    EXPECT_EQ(alphaAt(ring, 10, 10), 0);  // an outline leaves the middle empty
    // The outline straddles the radius, from 7 to 9. This pixel's centre is 7.52 from the middle,
    // more than half a pixel inside both edges. An outline drawn inward, from 6 to 8, would leave
    // it just short of 255.
    EXPECT_EQ(alphaAt(ring, 17, 10), 255);
}

TEST(Picture, FaultyRecipesAreRefusedWithTheirPlace) {
    // Each recipe is well-formed JSON, so parsing succeeds and the refusal comes from drawPicture.
    // The reason opens with the path of the field at fault, counting shapes from 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"size": [8, 8], "shapes": [{"shape": "star", "fill": "#fff"}]})",
         "shapes[0].shape: unknown shape \"star\""},
        {R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1,
             "fill": "red"}]})",
         "shapes[0].fill: expected a colour"},
        {R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1,
             "fill": "#ffffff", "glow": 3}]})",
         "shapes[0].glow: unknown key of a circle"},
        {R"({"size": [0, 8], "shapes": []})", "size: width and height are 1 to 2048"},
        {R"({"size": [8, 8], "shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]],
             "fill": "#ffffff"}]})",
         "shapes[0].points: a polygon needs three points or more"},
        {R"({"size": [8, 8], "border": [1, 2], "shapes": []})", "border: expected [left"},
    };
    for (const auto& [recipe, reason] : cases) {
        Texture t;
        Vec4 border;
        std::string error;
        EXPECT_FALSE(drawPicture(Json::parse(recipe), t, border, error)) << recipe;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(Picture, ContentSpritesOfPicturesTakeTheirNineSliceBorder) {
    TestWorld tw;
    std::string error;
    SpritePtr panel = tw->system<RenderAssets>().sprite(Json("pictures/panel.json"), error);
    ASSERT_TRUE(panel) << error;
    EXPECT_GT(panel->border.x, 0);
    // The sprite spans the whole width of the drawn picture.
    EXPECT_EQ(panel->rect.z, static_cast<float>(panel->texture->width));
    // A picture that can't be found gives a null sprite and an error naming the file.
    EXPECT_FALSE(tw->system<RenderAssets>().sprite(Json("pictures/none.json"), error));
    EXPECT_NE(error.find("none.json"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
