#pragma once
// UIBuilder: builds UI objects from code in one call each - an object with its RectTransform and
// its widget - for the authored scene, templates and tests. Every Create... makes a child object of
// `parent` (active), lays it out with a RectLayout and returns its main component; the Add... forms
// equip an existing object (a template's root). Objects are named as given; the parts a call makes
// itself are named as listed below, so that dump paths read predictably. Labels made here take no
// pointer (m_raycastTarget false): a caption passes its press to the button under it anyway, and a
// HUD text must not keep taps from the game; set it back for a label that should cover the game.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
// What the builder returns, ready to use.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

class Scene;

class UIBuilder {
public:
  // A root object with a Canvas and its RectTransform (the whole reference area).
  static Canvas& CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);

  static RectTransform& AddRect(SceneObject& object, const RectLayout& layout = RectLayout::Stretch());
  static RectTransform& CreateRect(SceneObject& parent, std::string name, const RectLayout& layout);
  static Image& CreateImage(SceneObject& parent, std::string name, const RectLayout& layout,
                            Color color = Color::White(), std::string sprite = {});
  static Label& CreateLabel(SceneObject& parent, std::string name, const RectLayout& layout, std::string_view text,
                            float fontSize = 36.0f);
  // An Image and a Button on one object (the image is the target graphic); with a caption, a child
  // "Caption" label fills it, centred, and takes no pointer.
  static Button& CreateButton(SceneObject& parent, std::string name, const RectLayout& layout,
                              std::string_view caption = {}, Color color = Color::White());
  static Button& AddButton(SceneObject& object, Color color = Color::White());  // Image + Button
  // A background Image and a Slider on one object, with a child "Fill" image (the fill rectangle)
  // stretched from the left edge.
  static Slider& CreateSlider(SceneObject& parent, std::string name, const RectLayout& layout,
                              Color fillColor = Color::White(), Color backgroundColor = Color{0.2f, 0.2f, 0.2f, 1.0f});
  // A scroll view: the named object (a backdrop Image, raycast target, and the ScrollRect), a child
  // "Viewport" filling it (RectMask), and under it "Content", full width and pinned to the top
  // (pivot (0.5, 1)), to fill with rows (give it a layout group and a ContentSizeFitter to follow
  // them: see WithVerticalList).
  static ScrollRect& CreateScrollView(SceneObject& parent, std::string name, const RectLayout& layout,
                                      Color backdrop = Color::Clear());
  // Gives a scroll view's content a VerticalLayoutGroup and a ContentSizeFitter.
  static SceneObject& WithVerticalList(ScrollRect& scroll, float spacing = 0.0f);
};

}  // namespace engine
