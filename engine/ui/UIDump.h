#pragma once
// UIDump: every shown widget of a scene as text, one line each, for tests, reviewers and
// `--dump-ui`. A widget is a Graphic (image, label), Button, Slider or ScrollRect component that is
// enabled, on an object with a RectTransform under a canvas and active in the scene: the widgets of
// the canvases' draw lists (UIDrawList), clipped ones included. Lines come in draw order (canvases by sort order, then each canvas's tree parent before children, earlier siblings
// first, and an object's widgets in component order), fields separated by one space:
//
//   <path> <kind> <x>,<y>,<w>,<h> #RRGGBBAA <detail>
//
//   path    object names from the canvas's object down, joined by '/': MainMenuCanvas/PlayButton/Caption
//   kind    image | label | button | slider | scroll
//   x,y,w,h the screen rectangle in pixels (top-left origin, y down), each rounded to an integer
//   colour  the displayed colour (colour x tint); for button, slider and scroll: that of the graphic
//           on the same object (a button's: its target graphic), #00000000 when there is none
//   detail  image: the sprite key in double quotes; label: the plain text in double quotes;
//           button: interactable | disabled; slider: the value (shortest decimal form, e.g. 0.25);
//           scroll: vertical | fixed (m_vertical on or off), then the vertical normalized position
// Inside quotes, a quote is written \", a backslash \\, a line feed \n, a tab \t, a carriage return \r.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class UIDump {
public:
  // One line read back.
  struct Line {
    std::string path;
    std::string kind;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string color;   // "#RRGGBBAA"
    std::string detail;  // as written, quotes and escapes included
    std::string text;    // a quoted detail unquoted and unescaped; otherwise the detail itself

    bool operator==(const Line&) const = default;
  };

  static void Write(const Scene& scene, std::ostream& out);
  static std::string ToString(const Scene& scene);
  static std::vector<Line> Lines(const Scene& scene);
  // The first widget at that path (of that kind, when one is given).
  static std::optional<Line> Find(const Scene& scene, std::string_view path, std::string_view kind = {});
  static std::optional<Line> Parse(std::string_view line);  // nullopt for a line not in the format
  static std::string Quote(std::string_view text);           // the quoting of the detail field
};

}  // namespace engine
