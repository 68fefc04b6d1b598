// Pictures drawn from recipes in content/pictures/ (icons, panels, badges): so that no image file
// has to be made elsewhere, a recipe lists shapes that are rasterised, anti-aliased through their
// signed distance, the first time the picture is used. Coordinates are pixels from the bottom
// left, y up.
//
//   {"size": [128, 128], "border": [l, b, r, t],        (border: nine-slice, optional)
//    "shapes": [
//      {"shape": "roundedRect", "rect": [x, y, w, h], "radius": 20, "fill": "#f4ead2"},
//      {"shape": "circle", "center": [x, y], "radius": 30, "fill": FILL},
//      {"shape": "ellipse", "center": [x, y], "radii": [rx, ry], "fill": FILL},
//      {"shape": "polygon", "points": [[x, y], ...], "fill": FILL},
//      {"shape": "line", "points": [[x, y], ...], "width": 8, "fill": FILL}
//    ]}
//   FILL: "#rrggbb" or "#rrggbbaa"; {"linear": [[0, colour], [1, colour]], "from": [x, y],
//         "to": [x, y]}; or {"radial": [[0, colour], ...], "center": [x, y], "radius": r}.
// Every shape also takes "stroke" (draw only an outline of that width), "softness" (pixels of
// blur, for shadows and glows), "offset" ([dx, dy]) and "opacity" (0..1). Shapes are painted in
// order over a transparent picture.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/render/Texture.h"

namespace sl {

// Draws the recipe into `out` (RGBA, rows from the top) and its nine-slice border; false with
// the JSON place and the reason on a fault.
bool drawPicture(const nlohmann::json& recipe, Texture& out, Vec4& border, std::string& error);

}  // namespace sl
