/*
 * Assembles ready-made UI objects out of scene objects and components. CreateRect and AddRect are
 * the base: the other creators make their object through them, so the RectTransform is there
 * before any graphic or control is added. Larger controls are built from the smaller ones and
 * wired together by references to their child rectangles. Each function returns the component or
 * object a caller goes on to configure.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

Canvas& UIBuilder::CreateCanvas(Scene& scene, std::string name, int sortOrder) {
  SceneObject& object = scene.CreateObject(std::move(name));
  AddRect(object);
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortOrder(sortOrder);
  return canvas;
}

RectTransform& UIBuilder::AddRect(SceneObject& object, const RectLayout& layout) {
  // An existing RectTransform is reused, so a repeated call only replaces its layout and earlier
  // references to it still hold.
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  rect->Apply(layout);
  return *rect;
}

RectTransform& UIBuilder::CreateRect(SceneObject& parent, std::string name, const RectLayout& layout) {
  // The object is created in the parent's own scene and directly under it, so its layout resolves
  // against the parent's rectangle.
  SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  return AddRect(object, layout);
}

Image& UIBuilder::CreateImage(SceneObject& parent, std::string name, const RectLayout& layout, Color color,
                              std::string sprite) {
  SceneObject& object = CreateRect(parent, std::move(name), layout).GetObject();
  Image& image = object.AddComponent<Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  return image;
}

Label& UIBuilder::CreateLabel(SceneObject& parent, std::string name, const RectLayout& layout, std::string_view text,
                              float fontSize) {
  SceneObject& object = CreateRect(parent, std::move(name), layout).GetObject();
  Label& label = object.AddComponent<Label>();
  // Text is not a pointer target, so a caption lying over its button does not take the press meant
  // for the button.
  label.m_raycastTarget = false;
  label.SetFontSize(fontSize);
  label.SetText(text);
  return label;
}

Button& UIBuilder::AddButton(SceneObject& object, Color color) {
  if (!object.GetComponent<RectTransform>()) AddRect(object);
  // An image already on the object becomes the button's graphic and keeps its sprite setting, but
  // its colour is replaced.
  Image* image = object.GetComponent<Image>();
  if (!image) image = &object.AddComponent<Image>();
  image->SetColor(color);
  Button& button = object.AddComponent<Button>();
  button.SetTargetGraphic(image);
  return button;
}

Button& UIBuilder::CreateButton(SceneObject& parent, std::string name, const RectLayout& layout,
                                std::string_view caption, Color color) {
  SceneObject& object = CreateRect(parent, std::move(name), layout).GetObject();
  Button& button = AddButton(object, color);
  // An empty caption makes no child at all, which leaves the button free for other content.
  if (!caption.empty()) {
    Label& label = CreateLabel(object, "Caption", RectLayout::Stretch(), caption);
    label.SetAlignment(Label::HorizontalAlignment::CENTER, Label::VerticalAlignment::MIDDLE);
    label.SetColor(Color::Black());
  }
  return button;
}

Slider& UIBuilder::CreateSlider(SceneObject& parent, std::string name, const RectLayout& layout, Color fillColor,
                                Color backgroundColor) {
  SceneObject& object = CreateRect(parent, std::move(name), layout).GetObject();
  object.AddComponent<Image>().SetColor(backgroundColor);
  Slider& slider = object.AddComponent<Slider>();
  // From the left edge; the slider moves the right edge (anchorMax.x) with its value.
  Image& fill = CreateImage(object, "Fill", RectLayout{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {}}, fillColor);
  // Presses on the filled part are left to the slider's own background image.
  fill.m_raycastTarget = false;
  // Setting the field does not move the fill. Its starting anchorMax.x of 0 already agrees with a
  // new slider's value of 0 in the range 0 to 1; with no size delta, a later value of 0.3 makes it
  // 30% of the slider's width.
  slider.m_fillRect = fill.GetObject().GetComponent<RectTransform>();
  return slider;
}

ScrollRect& UIBuilder::CreateScrollView(SceneObject& parent, std::string name, const RectLayout& layout,
                                        Color backdrop) {
  SceneObject& object = CreateRect(parent, std::move(name), layout).GetObject();
  object.AddComponent<Image>().SetColor(backdrop);  // takes drags between the rows
  ScrollRect& scroll = object.AddComponent<ScrollRect>();
  // The nesting matters: the mask sits on the viewport, and the content is a child of it so that
  // the mask applies to the rows while the content moves. The backdrop stays outside, on the
  // scroll view itself.
  RectTransform& viewport = CreateRect(object, "Viewport", RectLayout::Stretch());
  viewport.GetObject().AddComponent<RectMask>();
  // The content starts with no height; WithVerticalList adds the components that size it to its
  // rows, otherwise the caller sets it.
  RectTransform& content = CreateRect(viewport.GetObject(), "Content", RectLayout::TopStretch(0.0f));
  scroll.m_viewport = viewport;
  scroll.m_content = content;
  return scroll;
}

SceneObject& UIBuilder::WithVerticalList(ScrollRect& scroll, float spacing) {
  if (!scroll.m_content) {
    Log::Error("UIBuilder::WithVerticalList: the scroll view has no content: make it with CreateScrollView", &scroll);
    // The caller still gets a valid object, but rows added to it land on the scroll view itself
    // and do not scroll.
    return scroll.GetObject();
  }
  SceneObject& content = scroll.m_content->GetObject();
  // Components already present are kept, so a second call adds nothing and its spacing is ignored.
  if (!content.GetComponent<VerticalLayoutGroup>()) content.AddComponent<VerticalLayoutGroup>().SetSpacing(spacing);
  if (!content.GetComponent<ContentSizeFitter>()) content.AddComponent<ContentSizeFitter>();
  // Rows are to be created as children of this object.
  return content;
}

}  // namespace engine
