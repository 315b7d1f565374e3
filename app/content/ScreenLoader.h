#pragma once
// Reads and checks screens.json, the authored widget trees of every screen. The file is one object:
//   "screens":   {"title", "hud", "tutorial", "gameOver", "shop", "upgrades", "debug"}, each one node
//   "templates": {"shopButton", "shopTab", "cellGaugePart", "basicPart", "gaugeCell"}, each one node
// A node is an object with "name" (required) and "kind" (required: "panel", "image", "label",
// "button", "slider" or "scroll") and, all optional:
//   "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y],
//            "size": [w, h]} (fractions of the parent, y up; canvas units of the 1080x1920 reference),
//           or "anchor": [x, y] for min = max = pivot; default a 100x100 box at the parent's centre
//   "active" (bool, default true), "raycast" (bool: takes taps; default true for buttons and
//   scroll views only), "color" [r, g, b, a], "sprite" (key), "cornerRadius", "bleed" (an image
//   drawn on past the edges of the canvas's area it meets, to the screen's edges; default false),
//   "text", "fontSize", "bold", "italic", "align" ("left" | "center" | "right"),
//   "verticalAlign" ("top" | "middle" | "bottom"), "textColor" (a button's caption),
//   "value" (slider, 0..1), "fillColor" (slider),
//   "layout": {"kind": "vertical" | "grid", "spacing", "cellSize": [w, h], "columns",
//              "padding": [left, right, top, bottom], "childAlignment" ("upperLeft" ... "lowerRight"),
//              "fitHeight"},
//   "children": [nodes] (a scroll view's children go into its content).
// Names are unique within a screen or template. Faults throw engine::DataError with the file, the
// JSON path and the reason: a missing or wrongly typed field, an unknown key (naming the nearest known
// one), an anchor or pivot outside 0..1, a minimum anchor above the maximum, a node the game needs
// that is missing or of another kind.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataFaults.h"

#include "app/content/Screens.h"

namespace app {

class ScreenLoader {
public:
  static constexpr const char* SCREENS_FILENAME = "screens.json";

  static Screens Load(const std::filesystem::path& file);
  static Screens FromJson(const std::string& text, const std::string& fileName);
  // Already parsed; with `faults`, read for a check (engine::DataFaults), which reads on past faults.
  static Screens FromDocument(const nlohmann::json& document, const std::string& fileName, engine::DataFaults* faults = nullptr);
};

}  // namespace app
