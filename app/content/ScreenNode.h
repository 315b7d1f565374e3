#pragma once
// One authored widget of a screen, as read from screens.json (see ScreenLoader.h for the file): its
// name, kind, rectangle, looks and children. Plain values; WidgetTreeBuilder turns a tree of them
// into scene objects with engine/ui components.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectLayout.h"

namespace app {

struct ScreenNode {
  enum class Kind {
    PANEL,   // a rectangle that only groups its children
    IMAGE,   // a coloured rectangle, with an optional sprite
    LABEL,   // a text
    BUTTON,  // an image that takes taps, with an optional centred caption
    SLIDER,  // a bar with a fill following a value
    SCROLL,  // a scroll view: its children go into its content
  };
  enum class LayoutKind { NONE, VERTICAL, GRID };

  struct Layout {
    LayoutKind kind = LayoutKind::NONE;
    float spacing = 0.0f;          // VERTICAL: canvas units between children
    engine::Vector2 gridSpacing;   // GRID: between columns (x) and rows (y)
    engine::Vector2 cellSize{100.0f, 100.0f};  // GRID
    int columns = 1;               // GRID, at least 1
    engine::LayoutGroup::Padding padding;
    engine::LayoutGroup::ChildAlignment alignment = engine::LayoutGroup::ChildAlignment::UPPER_LEFT;
    bool fitHeight = false;        // the node's height follows its children (a scroll view's content)
  };

  std::string name;
  std::string path;  // the JSON path it was read from, for errors found later
  Kind kind = Kind::PANEL;
  engine::RectLayout rect;
  bool active = true;
  bool raycast = false;  // takes the pointer (buttons, scroll views and backdrops that stop taps)

  engine::Color color = engine::Color::White();
  std::string sprite;
  float cornerRadius = 0.0f;
  bool bleed = false;  // IMAGE: carried on to the screen's edges past the canvas's (engine::Image::Bleeds)

  // LABEL: its text; BUTTON: the caption ("" : none).
  std::string text;
  float fontSize = 36.0f;
  bool bold = false;
  bool italic = false;
  engine::Color textColor = engine::Color::White();  // BUTTON: the caption's colour (a label's is `color`)
  engine::Label::HorizontalAlignment align = engine::Label::HorizontalAlignment::CENTER;
  engine::Label::VerticalAlignment verticalAlign = engine::Label::VerticalAlignment::MIDDLE;

  // SLIDER
  float value = 1.0f;  // in 0..1
  engine::Color fillColor = engine::Color::White();

  Layout layout;
  std::vector<ScreenNode> children;
};

}  // namespace app
