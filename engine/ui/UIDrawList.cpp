/*
 * Flattens a canvas's tree into lists of widgets, masks, draw commands and glyphs. Build clears
 * the lists and starts Walk, which recurses with the current mask index and clip passed by value,
 * so a branch cannot disturb its siblings. Commands and glyphs are made when Build is given a
 * Drawing; without one the clip is empty and just the widgets and masks are filled. GraphicAt then
 * reads the widgets backwards and checks the chain of masks above a hit. The class table behind
 * RoleOf outlives a build, while the lists hold the last one.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <functional>

#include "engine/render/SpriteShapes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// Rectangles that do not meet give size 0 and not a negative one: spans 0..10 and 20..30 give x
// 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Written as a negation so that a NaN size counts as empty too.
bool IsEmpty(const Rect& rect) { return !(rect.width > 0.0f && rect.height > 0.0f); }

// Derived classes count as their base, and the first match wins. On false, kind is left as it was.
bool KindOf(const Component& component, UIDrawList::WidgetKind& kind) {
  using Kind = UIDrawList::WidgetKind;
  if (dynamic_cast<const Image*>(&component)) kind = Kind::IMAGE;
  else if (dynamic_cast<const Label*>(&component)) kind = Kind::LABEL;
  else if (dynamic_cast<const Button*>(&component)) kind = Kind::BUTTON;
  else if (dynamic_cast<const Slider*>(&component)) kind = Kind::SLIDER;
  else if (dynamic_cast<const ScrollRect*>(&component)) kind = Kind::SCROLL;
  else return false;
  return true;
}
}  // namespace

// The reference for a class outside the table points at m_unlisted, which the next such class
// overwrites, so read it before calling again.
const UIDrawList::ClassRole& UIDrawList::RoleOf(const Component& component) {
  const std::type_info& type = typeid(component);
  // Where the hash is the address itself, its low bits hardly differ between aligned objects;
  // dropping them spreads the starting places.
  const std::size_t start = std::hash<const std::type_info*>{}(&type) >> 4;
  for (std::size_t probe = 0; probe < CLASS_ROLES; ++probe) {
    // The bit mask stands in for a modulo, which works because the size is a power of two: 130 &
    // 63 is 2, and the probe after 63 goes on at 0.
    ClassRole& entry = m_classRoles[(start + probe) & (CLASS_ROLES - 1)];
    if (entry.type == &type) return entry;
    // Entries are not removed, so an empty place means that the class is not in the table yet and
    // can be entered here.
    if (entry.type) continue;
    entry.type = &type;
    entry.widget = KindOf(component, entry.kind);
    entry.mask = dynamic_cast<const RectMask*>(&component) != nullptr;
    return entry;
  }
  // More classes than the table holds: the casts every time.
  m_unlisted.widget = KindOf(component, m_unlisted.kind);
  m_unlisted.mask = dynamic_cast<const RectMask*>(&component) != nullptr;
  return m_unlisted;
}

// Room for all the canvas's tree could show, its hidden parts too (a panel opened later, a HUD
// label that fills in during a run), made when the list first serves this canvas: the frames of a
// run then add nothing, not even while the screens first show what they hold.
void UIDrawList::ReserveFor(const SceneObject& root) {
  std::size_t widgets = 0, masks = 0, drawn = 0, glyphs = 0;
  // A lambda cannot name itself, so it is handed itself as an argument to recurse.
  const auto count = [&](const auto& self, const SceneObject& object) -> void {
    for (const auto& component : object.Components()) {
      const ClassRole& role = RoleOf(*component);
      if (role.widget) {
        ++widgets;
        if (role.kind == WidgetKind::IMAGE || role.kind == WidgetKind::LABEL) ++drawn;
        if (role.kind == WidgetKind::LABEL) {
          // Bytes are an upper bound for the authored glyphs, since a UTF-8 character takes at
          // least one. "Score" reserves 5 + 32 = 37.
          glyphs += static_cast<const Label&>(*component).PlainText().size() + GLYPH_ALLOWANCE;
        }
      } else if (role.mask) {
        ++masks;
      }
    }
    for (const SceneObject* child : object.Children()) self(self, *child);
  };
  count(count, root);
  m_widgets.reserve(widgets);
  m_masks.reserve(masks);
  m_commands.reserve(drawn + 2 * masks + 1);  // a clip before and after each mask, and the screen's
  m_glyphs.reserve(glyphs);
}

void UIDrawList::Build(const Canvas& canvas, const Drawing* drawing) {
  // The comparison has to come before m_canvas is set below, or the reservation would not happen
  // for a new canvas.
  if (m_canvas != &canvas) ReserveFor(canvas.GetObject());
  m_canvas = &canvas;
  m_drawing = drawing;
  m_scale = canvas.ScaleFactor();
  m_widgets.clear();
  m_masks.clear();
  m_commands.clear();
  m_glyphs.clear();
  const Rect screen = drawing ? drawing->screen : Rect{};
  // The screen's clip comes first, so a renderer does not start with a scissor left from before.
  if (drawing) AddClip(screen);
  Walk(canvas.GetObject(), -1, screen);
  // The Drawing belongs to the caller and is not kept beyond the build.
  m_drawing = nullptr;
}

void UIDrawList::AddClip(const Rect& clip) {
  Command& command = m_commands.emplace_back();
  command.kind = CommandKind::CLIP;
  command.rect = clip;
}

void UIDrawList::Walk(const SceneObject& object, std::int32_t mask, Rect clip) {
  // Returning here drops the whole subtree. The object's own flag is enough, as the walk has
  // already passed its ancestors.
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  // Taken before this object's mask narrows the clip, so that the clip set for the mask and the
  // one that restores it are both made or both left out.
  const bool reached = m_drawing && !IsEmpty(clip);  // the parent's clip leaves room to draw in
  bool masked = false;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    // The first enabled mask on the object counts and further ones are passed over, as they would
    // share its rectangle.
    if (rect && !masked && RoleOf(*component).mask) {
      masked = true;
      // The enclosing mask is stored as parent before the variable is replaced, so a parent's
      // index is lower than its child's.
      m_masks.push_back({rect->ScreenRect(), mask});
      mask = static_cast<std::int32_t>(m_masks.size() - 1);
    }
  }
  const Rect outer = clip;
  if (masked) {
    clip = Intersect(clip, m_masks[static_cast<std::size_t>(mask)].rect);
    if (reached) AddClip(clip);
  }
  const bool drawn = reached && !IsEmpty(clip);
  if (rect) {
    const Rect screenRect = rect->ScreenRect();
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      const ClassRole& role = RoleOf(*component);
      if (!role.widget) continue;
      const WidgetKind kind = role.kind;
      Widget& widget = m_widgets.emplace_back();
      widget.kind = kind;
      widget.component = component.get();
      const bool bleeds = kind == WidgetKind::IMAGE && static_cast<const Image&>(*component).Bleeds();
      // The widened rectangle goes into the widget, so the pointer test and the dump use the same
      // area as the drawing.
      widget.rect = bleeds ? m_canvas->Bleed(screenRect) : screenRect;
      widget.mask = mask;
      if (kind == WidgetKind::IMAGE || kind == WidgetKind::LABEL) {
        widget.raycastTarget = static_cast<const Graphic&>(*component).m_raycastTarget;
      }
      // The widget is already listed at this point; being clipped away costs it its commands
      // alone.
      if (!drawn) continue;
      if (kind == WidgetKind::IMAGE) AddImage(static_cast<const Image&>(*component), widget.rect);
      else if (kind == WidgetKind::LABEL) AddLabel(static_cast<const Label&>(*component), screenRect);
    }
  }
  for (const SceneObject* child : object.Children()) Walk(*child, mask, clip);
  // Puts the outer scissor back for whatever follows this subtree; without it, later siblings
  // would be cut by this mask.
  if (masked && reached) AddClip(outer);
}

void UIDrawList::AddImage(const Image& image, const Rect& rect) {
  const Color color = image.DisplayedColor();
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  float radius = image.CornerRadius() * m_scale;
  // A corner radius takes precedence over the picture: a rounded image with a sprite key is drawn
  // as a rectangle.
  if (!image.Sprite().empty() && radius <= 0.0f) {
    const std::int32_t sprite = m_drawing->sprites ? image.SpriteIndexIn(*m_drawing->sprites) : -1;
    if (sprite >= 0) {
      Command& command = m_commands.emplace_back();
      command.kind = CommandKind::SPRITE;
      command.rect = rect;
      command.color = color;
      command.sprite = static_cast<std::uint32_t>(sprite);
      return;
    }
    radius = std::min(rect.width, rect.height) * 0.5f;  // a key with no picture: a disc
  }
  Command& command = m_commands.emplace_back();
  command.kind = CommandKind::RECT;
  command.rect = rect;
  command.color = color;
  // Half the shorter side is the most a corner can take: a radius of 30 on 100 by 40 becomes 20.
  command.radius = std::min(radius, std::min(rect.width, rect.height) * 0.5f);
}

void UIDrawList::AddLabel(const Label& label, const Rect& rect) {
  if (label.PlainText().empty() || !m_drawing->text) return;
  // The quads are borrowed until the next label asks for its own, so they are copied into m_glyphs
  // right away.
  const std::span<const TextLayoutCache::GlyphQuad> quads = m_drawing->text->Quads(label, rect, m_scale);
  const Color tint = label.Tint();
  Command& command = m_commands.emplace_back();
  command.kind = CommandKind::GLYPHS;
  command.color = tint;
  command.rect = rect;
  command.firstGlyph = static_cast<std::uint32_t>(m_glyphs.size());
  for (const TextLayoutCache::GlyphQuad& quad : quads) {
    const Color color{quad.color.r * tint.r, quad.color.g * tint.g, quad.color.b * tint.b, quad.color.a * tint.a};
    if (color.a <= 0.0f) continue;
    m_glyphs.push_back({rect.x + quad.x, rect.y + quad.y, quad.width, quad.height, quad.glyph, color});
  }
  // Counted after the loop because transparent glyphs were skipped. Starting at 40 with 12 glyphs
  // kept, the command covers [40, 52).
  command.glyphCount = static_cast<std::uint32_t>(m_glyphs.size()) - command.firstGlyph;
}

// The point must lie in all the masks up the chain. An index of -1 means no mask and gives true,
// and the climb ends because parents have lower indices.
bool UIDrawList::InsideMasks(std::int32_t mask, Vector2 screenPoint) const {
  for (; mask >= 0; mask = m_masks[static_cast<std::size_t>(mask)].parent) {
    if (!m_masks[static_cast<std::size_t>(mask)].rect.Contains(screenPoint)) return false;
  }
  return true;
}

// Walks from the last widget to the first, so what is drawn on top is hit first. The cast holds
// because Walk sets raycastTarget for images and labels alone.
Graphic* UIDrawList::GraphicAt(Vector2 screenPoint) const {
  for (auto widget = m_widgets.rbegin(); widget != m_widgets.rend(); ++widget) {
    if (widget->raycastTarget && widget->rect.Contains(screenPoint) && InsideMasks(widget->mask, screenPoint)) {
      return static_cast<Graphic*>(widget->component);
    }
  }
  return nullptr;
}

}  // namespace engine
