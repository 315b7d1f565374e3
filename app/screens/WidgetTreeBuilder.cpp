/*
 * Turns a tree of authored nodes into scene objects, depth first. BuildInto registers the object
 * under its name, has Equip add the widget of the node's kind, then calls Build for each child,
 * which creates an object and comes back to BuildInto. Equip decides where the children go:
 * usually the object itself, but the inner content for a scroll view. The ScreenObjects passed
 * down collects the authored nodes of the tree, while helper objects such as "Caption", "Fill" and
 * "Viewport" are not listed in it.
 */
#include "app/screens/WidgetTreeBuilder.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace app {

namespace {

using Kind = ScreenNode::Kind;

// Labels do not take the pointer, so a caption leaves the click to the button under it. The colour
// is a parameter because a plain label uses the node's colour, while a caption uses its text
// colour.
void StyleLabel(engine::Label& label, const ScreenNode& node, const engine::Color& color) {
  label.m_raycastTarget = false;
  label.SetColor(color);
  label.SetFontSize(node.fontSize);
  label.SetBold(node.bold);
  label.SetItalic(node.italic);
  label.SetAlignment(node.align, node.verticalAlign);
}

// Both layouts end up in `group`, so padding and alignment are set in one place.
void AddLayout(const ScreenNode::Layout& layout, engine::SceneObject& object) {
  engine::LayoutGroup* group = nullptr;
  if (layout.kind == ScreenNode::LayoutKind::VERTICAL) {
    auto& vertical = object.AddComponent<engine::VerticalLayoutGroup>();
    vertical.SetSpacing(layout.spacing);
    group = &vertical;
  } else if (layout.kind == ScreenNode::LayoutKind::GRID) {
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(layout.cellSize);
    grid.SetSpacing(layout.gridSpacing);
    grid.SetColumnCount(layout.columns);
    group = &grid;
  }
  // A node with neither layout kind stops here, so fitHeight has an effect only together with a
  // layout.
  if (!group) return;
  group->SetPadding(layout.padding);
  group->SetChildAlignment(layout.alignment);
  if (layout.fitHeight) object.AddComponent<engine::ContentSizeFitter>();
}

// A slider's or scroll view's plain background, in the node's colour.
void AddBackdrop(const ScreenNode& node, engine::SceneObject& object) {
  auto& backdrop = object.AddComponent<engine::Image>();
  backdrop.SetColor(node.color);
  backdrop.m_raycastTarget = node.raycast;
}

// The widget of the node's kind on `object`; returns the object its children go under.
engine::SceneObject& Equip(const ScreenNode& node, engine::SceneObject& object) {
  engine::UIBuilder::AddRect(object, node.rect);
  engine::SceneObject* childParent = &object;
  switch (node.kind) {
    case Kind::PANEL: break;
    case Kind::IMAGE: {
      auto& image = object.AddComponent<engine::Image>();
      image.SetColor(node.color);
      image.SetSprite(node.sprite);
      image.SetCornerRadius(node.cornerRadius);
      image.SetBleeds(node.bleed);
      image.m_raycastTarget = node.raycast;
      break;
    }
    case Kind::LABEL: {
      auto& label = object.AddComponent<engine::Label>();
      StyleLabel(label, node, node.color);
      label.SetText(node.text);
      break;
    }
    case Kind::BUTTON: {
      // AddButton is relied on to put an Image on the object too: the next lines fetch it and use
      // it without a null test.
      engine::Button& button = engine::UIBuilder::AddButton(object, node.color);
      auto* image = object.GetComponent<engine::Image>();
      image->SetSprite(node.sprite);
      image->SetCornerRadius(node.cornerRadius);
      image->m_raycastTarget = node.raycast;
      if (!node.text.empty()) {
        engine::Label& caption =
            engine::UIBuilder::CreateLabel(object, "Caption", engine::RectLayout::Stretch(), node.text, node.fontSize);
        StyleLabel(caption, node, node.textColor);
      }
      (void)button;
      break;
    }
    case Kind::SLIDER: {
      AddBackdrop(node, object);
      auto& slider = object.AddComponent<engine::Slider>();
      // The one authored raycast flag decides both whether the backdrop takes the pointer and
      // whether the slider can be moved; a bar that just shows a value has it off.
      slider.m_interactable = node.raycast;
      engine::Image& fill = engine::UIBuilder::CreateImage(
          object, "Fill", engine::RectLayout{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {}}, node.fillColor);
      fill.m_raycastTarget = false;
      slider.m_fillRect = fill.GetObject().GetComponent<engine::RectTransform>();
      slider.SetValue(node.value);
      break;
    }
    case Kind::SCROLL: {
      AddBackdrop(node, object);  // takes drags between the rows
      auto& scroll = object.AddComponent<engine::ScrollRect>();
      engine::RectTransform& viewport = engine::UIBuilder::CreateRect(object, "Viewport", engine::RectLayout::Stretch());
      viewport.GetObject().AddComponent<engine::RectMask>();
      engine::RectTransform& content =
          engine::UIBuilder::CreateRect(viewport.GetObject(), "Content", engine::RectLayout::TopStretch(0.0f));
      scroll.m_viewport = viewport;
      scroll.m_content = content;
      // The children go under the content and not under the scroll view, so that they move with it
      // and are clipped by the viewport's mask.
      childParent = &content.GetObject();
      break;
    }
  }
  // A scroll view's layout is its content's: the rows are laid out and fitted there.
  AddLayout(node.layout, *childParent);
  return *childParent;
}

}  // namespace

// The map is keyed by std::string, so the view is copied for the lookup. The pointers are not
// owned: a ScreenObjects must not be used after its objects are destroyed.
engine::SceneObject& ScreenObjects::Object(std::string_view name) const {
  const auto found = m_objects.find(std::string(name));
  if (found == m_objects.end()) throw std::logic_error("no screen object \"" + std::string(name) + "\"");
  return *found->second;
}

engine::SceneObject& WidgetTreeBuilder::Build(const ScreenNode& node, engine::SceneObject& parent, ScreenObjects& named) {
  engine::SceneObject& object = parent.GetScene().CreateObject(node.name, &parent);
  BuildInto(node, object, named);
  return object;
}

// The root is registered before its children, and a repeated name silently replaces the earlier
// entry, which is why names must be unique within a tree. For a SCROLL node named "List" with a
// child "Row", "List" maps to the scroll view and "Row" to an object under List/Viewport/Content.
void WidgetTreeBuilder::BuildInto(const ScreenNode& node, engine::SceneObject& root, ScreenObjects& named) {
  named.Add(node.name, root);
  engine::SceneObject& childParent = Equip(node, root);
  for (const ScreenNode& child : node.children) Build(child, childParent, named);
  // Hidden once the whole subtree is built, so that it is complete when something shows it.
  if (!node.active) root.SetActive(false);
}

}  // namespace app
