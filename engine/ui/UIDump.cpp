/*
 * Writes the UI as text, one line per widget with its path, kind, rounded rectangle, colour and
 * detail, and reads such lines back. Write takes the widgets from a UIDrawList built without
 * drawing, and Describe and PathOf supply the columns. Lines and Find do not look at the scene
 * directly: they parse the text that ToString returns. The writing half and the reading half
 * therefore have to agree, Quote with Unquote and HexColor with IsHexColor, and a change to one
 * needs the same change in the other.
 */
#include "engine/ui/UIDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

// The words Describe writes and the ones Parse accepts. A kind missing here would be written but
// not read back.
constexpr std::string_view KINDS[] = {"image", "label", "button", "slider", "scroll"};

// Channels are clamped, so the result has nine characters whatever the brightness, as IsHexColor
// expects. The colour 0.2, 0.2, 0.2, 1 gives #333333FF, since 0.2 * 255 is 51.
std::string HexColor(const Color& color) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// An object without a graphic still gets a colour, because Parse needs that column to be filled.
std::string OwnGraphicColor(const SceneObject& object) {
  const Graphic* graphic = object.GetComponent<Graphic>();
  return HexColor(graphic ? graphic->DisplayedColor() : Color::Clear());
}

// The kind, colour and detail of a widget.
void Describe(const UIDrawList::Widget& widget, std::string_view& kind, std::string& color, std::string& detail) {
  // The casts below are unchecked and rely on the kind the draw list found for this component.
  const Component& component = *widget.component;
  switch (widget.kind) {
    case UIDrawList::WidgetKind::IMAGE: {
      const auto& image = static_cast<const Image&>(component);
      kind = "image";
      color = HexColor(image.DisplayedColor());
      detail = UIDump::Quote(image.Sprite());
      break;
    }
    case UIDrawList::WidgetKind::LABEL: {
      const auto& label = static_cast<const Label&>(component);
      kind = "label";
      color = HexColor(label.DisplayedColor());
      detail = UIDump::Quote(label.PlainText());
      break;
    }
    case UIDrawList::WidgetKind::BUTTON: {
      const auto& button = static_cast<const Button&>(component);
      kind = "button";
      // A button shows the colour of its target graphic, which need not be on the button's own
      // object.
      const Graphic* target = button.TargetGraphic();
      color = HexColor(target ? target->DisplayedColor() : Color::Clear());
      detail = button.IsInteractable() ? "interactable" : "disabled";
      break;
    }
    case UIDrawList::WidgetKind::SLIDER: {
      kind = "slider";
      color = OwnGraphicColor(component.GetObject());
      detail = fmt::format("{}", static_cast<const Slider&>(component).Value());
      break;
    }
    case UIDrawList::WidgetKind::SCROLL: {
      const auto& scroll = static_cast<const ScrollRect&>(component);
      kind = "scroll";
      color = OwnGraphicColor(component.GetObject());
      // Three decimals: enough to read, and free of float noise.
      const float position = std::round(scroll.VerticalNormalizedPosition() * 1000.0f) / 1000.0f;
      // Rounding a tiny negative position such as -0.0001 gives -0, which equals 0 and is replaced
      // here, so that no "-0" is printed.
      detail = fmt::format("{} {}", scroll.m_vertical ? "vertical" : "fixed", position == 0.0f ? 0.0f : position);
      break;
    }
  }
}

// Object names from the canvas's object down to the widget's object, joined by '/'.
void PathOf(const SceneObject& object, const SceneObject& canvasObject, std::string& path) {
  // The recursion writes the ancestors first and stops at the canvas's object, or at an object
  // without a parent. The path is appended to, so the caller clears it beforehand.
  if (&object != &canvasObject && object.Parent()) {
    PathOf(*object.Parent(), canvasObject, path);
    path += '/';
  }
  path += object.GetName();
}

// Takes decimal digits after an optional minus sign. An empty text, a lone "-", a plus sign or a
// space fails, and value is then left as it was.
bool ReadInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  bool negative = text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  long long result = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || result > 1'000'000'000) return false;
    result = result * 10 + (c - '0');
  }
  value = static_cast<int>(negative ? -result : result);
  return true;
}

bool ReadRect(std::string_view text, UIDump::Line& line) {
  int* fields[] = {&line.x, &line.y, &line.width, &line.height};
  for (int i = 0; i < 4; ++i) {
    // The fourth field takes all that is left, so a fifth number brings a comma into ReadInt and
    // fails. "10,-5,200,40" fills x, y, width and height in that order.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos || !ReadInt(text.substr(0, comma), *fields[i])) return false;
    // After the last field there is no comma to step over, and the limit keeps the view from being
    // cut past its end.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return true;
}

bool IsHexColor(std::string_view text) {
  return text.size() == 9 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The unquoted, unescaped text of a quoted detail; false when the quoting is broken.
bool Unquote(std::string_view quoted, std::string& text) {
  // The size check keeps a single quote mark from serving as both the opening and the closing one.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  text.clear();
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    // Quote escapes the marks inside a text, so a bare one means the detail was not written by it.
    if (c == '"') return false;
    if (c == '\\') {
      // A backslash right before the closing mark would take that mark as its escaped character.
      // In "a\" the backslash is at index 2 of 4 characters, and 2 + 2 reaches the end.
      if (i + 2 >= quoted.size()) return false;
      switch (quoted[++i]) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case 'r': c = '\r'; break;
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        default: return false;
      }
    }
    text += c;
  }
  return true;
}

}  // namespace

// Escaping line feeds keeps a widget on one line, which Lines depends on when it splits the text.
// Other bytes, UTF-8 included, pass unchanged.
std::string UIDump::Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      default: quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

void UIDump::Write(const Scene& scene, std::ostream& out) {
  std::vector<Canvas*> canvases;
  Canvas::CollectInDrawOrder(scene, canvases);
  UIDrawList list;
  std::string path;
  std::string color;
  std::string detail;
  for (const Canvas* canvas : canvases) {
    // No Drawing is given, so no text layouts or sprites are needed and widgets that are masked
    // away are listed too.
    list.Build(*canvas, nullptr);
    for (const UIDrawList::Widget& widget : list.Widgets()) {
      std::string_view kind;
      // The colour and detail strings are reused from widget to widget, so a new kind in Describe
      // must set both or it would show the previous widget's.
      Describe(widget, kind, color, detail);
      path.clear();
      PathOf(widget.component->GetObject(), canvas->GetObject(), path);
      // Position and size are rounded separately: x 10.4 with width 20.4 prints 10 and 20, though
      // the right edge at 30.8 is nearer to 31.
      out << path << ' ' << kind << ' ' << std::lround(widget.rect.x) << ',' << std::lround(widget.rect.y) << ','
          << std::lround(widget.rect.width) << ',' << std::lround(widget.rect.height) << ' ' << color << ' ' << detail << '\n';
    }
  }
}

std::string UIDump::ToString(const Scene& scene) {
  std::ostringstream out;
  Write(scene, out);
  return out.str();
}

std::vector<UIDump::Line> UIDump::Lines(const Scene& scene) {
  std::vector<Line> lines;
  const std::string text = ToString(scene);
  // The views cut from here point into text, which has to stay alive until the loop is done.
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Lines that do not parse are left out without a report, so the result can be shorter than the
    // dump.
    if (auto line = Parse(rest.substr(0, end))) lines.push_back(std::move(*line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// The first match in dump order wins. An empty kind accepts any; give one when an object holds
// several widgets, as they share its path. Each call dumps and parses the whole scene.
std::optional<UIDump::Line> UIDump::Find(const Scene& scene, std::string_view path, std::string_view kind) {
  for (Line& line : Lines(scene)) {
    if (line.path == path && (kind.empty() || line.kind == kind)) return std::move(line);
  }
  return std::nullopt;
}

std::optional<UIDump::Line> UIDump::Parse(std::string_view text) {
  // Object names may hold spaces: the path ends before the first " <kind> <x>,<y>,<w>,<h> #colour ".
  for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
    std::string_view rest = text.substr(space + 1);
    const std::size_t kindEnd = rest.find(' ');
    // With no further space in the text, no later start could hold the remaining columns either.
    if (kindEnd == std::string_view::npos) break;
    const std::string_view kind = rest.substr(0, kindEnd);
    // A space inside an object name lands here or fails a later check, and the next space is
    // tried. For "Menu/Big button button 1,2,3,4 #FFFFFFFF interactable" the first try reads
    // "button" as the rectangle and fails; the second gives the path "Menu/Big button".
    if (std::find(std::begin(KINDS), std::end(KINDS), kind) == std::end(KINDS)) continue;
    rest.remove_prefix(kindEnd + 1);
    const std::size_t rectEnd = rest.find(' ');
    if (rectEnd == std::string_view::npos) continue;
    // Made anew for each try, because a failed ReadRect may already have filled some of its
    // fields.
    Line line;
    if (!ReadRect(rest.substr(0, rectEnd), line)) continue;
    rest.remove_prefix(rectEnd + 1);
    // The colour may end the line. The limit then takes the rest as the colour and leaves the
    // detail empty.
    const std::size_t colorEnd = std::min(rest.find(' '), rest.size());
    if (!IsHexColor(rest.substr(0, colorEnd))) continue;
    line.path = std::string(text.substr(0, space));
    line.kind = std::string(kind);
    line.color = std::string(rest.substr(0, colorEnd));
    rest.remove_prefix(std::min(colorEnd + 1, rest.size()));
    line.detail = std::string(rest);
    if (!rest.empty() && rest.front() == '"') {
      // The columns before it have matched, so broken quoting rejects the line instead of trying
      // another space. On success detail keeps the quoted form and text holds the plain one.
      if (!Unquote(rest, line.text)) return std::nullopt;
    } else {
      line.text = line.detail;
    }
    return line;
  }
  return std::nullopt;
}

}  // namespace engine
