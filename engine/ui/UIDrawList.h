#pragma once
// UIDrawList: one canvas as the UI shows it, built in one walk of its tree (parents before
// children, earlier siblings first, an object's components in order; a canvas nested in it belongs
// to it, as Canvas::CollectInDrawOrder has it). Every reader of the UI reads it: the pointer test (the widgets, in reverse, and
// the masks above each), the UI dump (the widgets) and the renderers (the commands).
// A widget is an enabled Image, Label, Button, Slider or ScrollRect on an object with a
// RectTransform that is active in the scene; clipped ones too (the dump lists them).
// Commands, made only when the list is built for drawing, are what a renderer draws, in order:
// clips (the scissor: the screen, narrowed by each RectMask), rectangles (colour, rounded corners),
// sprite pictures, and glyphs of laid-out labels (placed, tinted). Nothing that is fully
// transparent or clipped away is drawn. Building reuses the list's storage: no allocation once warm.
// The component pointers borrow: valid until the scene's end-of-frame destroys; build again after.
#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayoutCache.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Image;
class Label;
class SceneObject;
class SpriteShapes;

class UIDrawList {
public:
  enum class WidgetKind : std::uint8_t { IMAGE, LABEL, BUTTON, SLIDER, SCROLL };
  struct Widget {
    WidgetKind kind = WidgetKind::IMAGE;
    bool raycastTarget = false;  // a graphic that takes the pointer
    std::int32_t mask = -1;      // the innermost mask it lies in (index into Masks()), or -1
    Component* component = nullptr;
    Rect rect;                   // screen pixels, y down
  };
  struct Mask {
    Rect rect;                 // the masking object's own rectangle
    std::int32_t parent = -1;  // the mask it lies in, or -1
  };

  enum class CommandKind : std::uint8_t {
    CLIP,    // rect: the scissor from here on
    RECT,    // rect, color, radius (pixels): a rectangle with rounded corners
    SPRITE,  // rect, color, sprite (index into the scene's SpriteShapes): its picture, fitted square
    GLYPHS,  // color: the label's tint; glyphs [firstGlyph, firstGlyph + glyphCount) of Glyphs()
  };
  struct Command {
    CommandKind kind = CommandKind::RECT;
    Rect rect;
    Color color;
    float radius = 0.0f;
    std::uint32_t sprite = 0;
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
  };
  // A glyph as drawn: screen pixels, its run's colour times the label's tint.
  struct Glyph {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    std::uint32_t glyph = 0;  // GlyphMetrics::id
    Color color;
  };

  // What drawing needs beyond the tree: the text layouts, the sprites and the screen (pixels).
  struct Drawing {
    TextLayoutCache* text = nullptr;
    const SpriteShapes* sprites = nullptr;
    Rect screen;
  };

  // Walks the canvas's tree; with `drawing`, makes the commands too.
  void Build(const Canvas& canvas, const Drawing* drawing);

  const Canvas* GetCanvas() const { return m_canvas; }
  std::span<const Widget> Widgets() const { return m_widgets; }
  std::span<const Mask> Masks() const { return m_masks; }
  std::span<const Command> Commands() const { return m_commands; }
  std::span<const Glyph> Glyphs() const { return m_glyphs; }

  // The top-most raycast-target graphic under the screen point, or nullptr: later widgets over
  // earlier ones; a mask hides what lies in it outside its rectangle.
  Graphic* GraphicAt(Vector2 screenPoint) const;
  bool InsideMasks(std::int32_t mask, Vector2 screenPoint) const;

private:
  // Glyphs a label may gain over its authored text once it shows run-time figures and messages.
  static constexpr std::size_t GLYPH_ALLOWANCE = 32;

  // What a component is to the list (a widget of a kind, a mask) depends on its class alone: the
  // casts that tell are made once per class and kept by its type_info, as a list is built at every
  // tap (the pointer test) and a chain of casts per component was most of its cost.
  struct ClassRole {
    const std::type_info* type = nullptr;
    bool widget = false;
    WidgetKind kind = WidgetKind::IMAGE;  // if a widget
    bool mask = false;                    // a RectMask
  };
  static constexpr std::size_t CLASS_ROLES = 64;  // a power of two, well above the UI's classes

  const ClassRole& RoleOf(const Component& component);
  void ReserveFor(const SceneObject& root);
  void Walk(const SceneObject& object, std::int32_t mask, Rect clip);
  void AddImage(const Image& image, const Rect& rect);
  void AddLabel(const Label& label, const Rect& rect);
  void AddClip(const Rect& clip);

  const Canvas* m_canvas = nullptr;
  const Drawing* m_drawing = nullptr;  // while building
  float m_scale = 1.0f;
  std::vector<Widget> m_widgets;
  std::vector<Mask> m_masks;
  std::vector<Command> m_commands;
  std::vector<Glyph> m_glyphs;
  std::array<ClassRole, CLASS_ROLES> m_classRoles{};  // open addressing on the type_info's address
  ClassRole m_unlisted;                               // the answer for a class the table has no room for
};

}  // namespace engine
