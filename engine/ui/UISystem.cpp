#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

int Depth(const Component& component) {
  int depth = 0;
  for (const SceneObject* object = component.GetObject().Parent(); object; object = object->Parent()) ++depth;
  return depth;
}

// Reverse draw order: later siblings before earlier ones, children before their parent, and an
// object's later components before its earlier ones. A mask hides its whole subtree outside it.
Graphic* HitObject(const SceneObject& object, Vector2 point) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return nullptr;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled() && rect &&
                                                               !rect->Contains(point)) {
    return nullptr;
  }
  const auto& children = object.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (Graphic* hit = HitObject(**child, point)) return hit;
  }
  if (!rect) return nullptr;
  const auto& components = object.Components();
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    auto* graphic = dynamic_cast<Graphic*>(component->get());
    if (graphic && graphic->m_raycastTarget && graphic->IsActiveAndEnabled() && rect->Contains(point)) return graphic;
  }
  return nullptr;
}

// The button a press on this graphic goes to: the first one on it or its parents that is shown,
// interactable or not (a disabled button swallows the press rather than passing it to one below).
Button* ButtonAbove(const Graphic& graphic) {
  for (const SceneObject* object = &graphic.GetObject(); object; object = object->Parent()) {
    if (Button* button = object->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
  }
  return nullptr;
}

}  // namespace

UISystem::UISystem(Vector2 screenSize)
    : m_screenSize{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)} {
  m_canvases.reserve(8);
  m_pointers[0].id = Input::MOUSE_POINTER_ID;
  m_pointers[0].inUse = true;  // the mouse is always there; fingers come and go
}

UISystem* UISystem::Of(const Scene& scene) { return scene.GetSystem<UISystem>(); }

void UISystem::SetScreenSize(Vector2 screenSize) {
  m_screenSize = {std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  RefreshCanvases();
  for (Canvas* canvas : m_canvases) canvas->SetScreenSize(m_screenSize);
}

void UISystem::CanvasesChanged(Canvas& canvas) {
  m_scene = &canvas.GetScene();
  m_canvasesDirty = true;
}

void UISystem::RefreshCanvases() const {
  if (!m_canvasesDirty || !m_scene) return;
  Canvas::CollectInDrawOrder(*m_scene, m_canvases);
  m_canvasesDirty = false;
}

void UISystem::AddLayoutGroup(LayoutGroup& group) {
  if (std::find(m_layoutGroups.begin(), m_layoutGroups.end(), &group) == m_layoutGroups.end()) {
    m_layoutGroups.push_back(&group);
  }
}

void UISystem::RemoveLayoutGroup(LayoutGroup& group) { std::erase(m_layoutGroups, &group); }

void UISystem::AddSizeFitter(ContentSizeFitter& fitter) {
  if (std::find(m_sizeFitters.begin(), m_sizeFitters.end(), &fitter) == m_sizeFitters.end()) {
    m_sizeFitters.push_back(&fitter);
  }
}

void UISystem::RemoveSizeFitter(ContentSizeFitter& fitter) { std::erase(m_sizeFitters, &fitter); }

Graphic* UISystem::WidgetAt(Vector2 screenPoint) const {
  RefreshCanvases();
  for (auto canvas = m_canvases.rbegin(); canvas != m_canvases.rend(); ++canvas) {
    if (Graphic* hit = HitObject((*canvas)->GetObject(), screenPoint)) return hit;
  }
  return nullptr;
}

void UISystem::UpdateLayout() {
  // Sizes bottom-up (a fitted child first, so that its parent's group sees its final size), then
  // positions top-down; a fitter or group changed by another pass runs again in the next one.
  for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
    const bool fitting = std::any_of(m_sizeFitters.begin(), m_sizeFitters.end(),
                                     [](const ContentSizeFitter* fitter) { return fitter->NeedsFit(); });
    if (fitting) {
      std::sort(m_sizeFitters.begin(), m_sizeFitters.end(),
                [](const ContentSizeFitter* a, const ContentSizeFitter* b) { return Depth(*a) > Depth(*b); });
      for (ContentSizeFitter* fitter : m_sizeFitters) {
        if (fitter->NeedsFit()) fitter->Fit();
      }
    }
    const bool placing = std::any_of(m_layoutGroups.begin(), m_layoutGroups.end(),
                                     [](const LayoutGroup* group) { return group->NeedsLayout(); });
    if (placing) {
      std::sort(m_layoutGroups.begin(), m_layoutGroups.end(),
                [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(*a) < Depth(*b); });
      for (LayoutGroup* group : m_layoutGroups) {
        if (group->NeedsLayout()) group->ApplyLayout();
      }
    }
    if (!fitting && !placing) return;
  }
}

UISystem::Pointer* UISystem::FindPointer(int id) {
  for (Pointer& pointer : m_pointers) {
    if (pointer.inUse && pointer.id == id) return &pointer;
  }
  return nullptr;
}

const UISystem::Pointer* UISystem::FindPointer(int id) const {
  for (const Pointer& pointer : m_pointers) {
    if (pointer.inUse && pointer.id == id) return &pointer;
  }
  return nullptr;
}

UISystem::Pointer* UISystem::AddPointer(int id) {
  for (Pointer& pointer : m_pointers) {
    if (pointer.inUse) continue;
    pointer = Pointer{};
    pointer.id = id;
    pointer.inUse = true;
    return &pointer;
  }
  return nullptr;  // more fingers than a frame can hold: the extra one is ignored
}

bool UISystem::IsPointerOverUI(int pointerId) const {
  const Pointer* pointer = FindPointer(pointerId);
  if (!pointer) return false;
  if ((pointer->pressed || pointer->endedFrame) && pointer->pressBeganOverUI) return true;
  return WidgetAt(pointer->position) != nullptr;
}

void UISystem::Press(Pointer& pointer, Vector2 position) {
  pointer.position = position;
  pointer.pressPosition = position;
  pointer.pressed = true;
  pointer.endedFrame = false;
  pointer.dragging = false;
  pointer.button.Reset();
  pointer.scroll.Reset();
  pointer.slider.Reset();
  const Graphic* hit = WidgetAt(position);
  pointer.pressBeganOverUI = hit != nullptr;
  if (!hit || !pointer.routed) return;
  pointer.button = ButtonAbove(*hit);
  // What a drag moves: the first slider or scroll view on the hit object or its parents.
  for (const SceneObject* object = &hit->GetObject(); object; object = object->Parent()) {
    if (Slider* slider = object->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) {
      pointer.slider = slider;
      break;
    }
    if (ScrollRect* scroll = object->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled()) {
      pointer.scroll = scroll;
      break;
    }
  }
  if (Slider* slider = pointer.slider.Get()) {
    pointer.dragging = true;  // a slider follows the pointer from the press on
    slider->BeginDrag(position);
  }
}

void UISystem::Move(Pointer& pointer, Vector2 position) {
  pointer.position = position;
  if (!pointer.pressed) return;
  if (pointer.dragging) {
    if (ScrollRect* scroll = pointer.scroll.Get()) scroll->Drag(position);
    if (Slider* slider = pointer.slider.Get()) slider->Drag(position);
    return;
  }
  ScrollRect* scroll = pointer.scroll.Get();
  if (!scroll || Vector2::Distance(position, pointer.pressPosition) < DRAG_THRESHOLD) return;
  // A drag: the scroll view takes the pointer from the button, and the content follows the pointer
  // from where the press began.
  pointer.dragging = true;
  pointer.button.Reset();
  scroll->BeginDrag(pointer.pressPosition);
  scroll->Drag(position);
}

void UISystem::Release(Pointer& pointer, Vector2 position) {
  Move(pointer, position);
  if (pointer.dragging) {
    if (ScrollRect* scroll = pointer.scroll.Get()) scroll->EndDrag();
    if (Slider* slider = pointer.slider.Get()) slider->EndDrag();
  }
  Button* button = pointer.button.Get();
  pointer.pressed = false;
  pointer.endedFrame = true;
  pointer.dragging = false;
  pointer.button.Reset();
  pointer.scroll.Reset();
  pointer.slider.Reset();
  if (!button) return;
  const Graphic* hit = WidgetAt(position);
  if (hit && ButtonAbove(*hit) == button) button->Click();
}

void UISystem::Cancel(Pointer& pointer) {
  if (pointer.dragging) {
    if (ScrollRect* scroll = pointer.scroll.Get()) scroll->EndDrag();
    if (Slider* slider = pointer.slider.Get()) slider->EndDrag();
  }
  pointer.endedFrame = pointer.pressed;
  pointer.pressed = false;
  pointer.dragging = false;
  pointer.button.Reset();
  pointer.scroll.Reset();
  pointer.slider.Reset();
}

void UISystem::RouteTouches(const InputFrame& frame) {
  // A finger the source stopped reporting without an end is cancelled.
  for (Pointer& pointer : m_pointers) {
    if (!pointer.inUse || pointer.id == Input::MOUSE_POINTER_ID) continue;
    bool present = false;
    for (int i = 0; i < frame.touchCount; ++i) present = present || frame.touches[i].fingerId == pointer.id;
    if (!present) {
      Cancel(pointer);
      pointer.inUse = false;
    }
  }
  for (int i = 0; i < frame.touchCount; ++i) {
    const Touch& touch = frame.touches[i];
    if (touch.fingerId == Input::MOUSE_POINTER_ID) continue;
    Pointer* pointer = FindPointer(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::BEGAN:
        if (!pointer) pointer = AddPointer(touch.fingerId);
        if (!pointer) break;
        if (pointer->pressed) Cancel(*pointer);
        pointer->routed = true;
        Press(*pointer, touch.position);
        break;
      case TouchPhase::MOVED:
      case TouchPhase::STATIONARY:
        // A finger first seen mid-touch is tracked for the over-UI test, with no press.
        if (!pointer) pointer = AddPointer(touch.fingerId);
        if (pointer) Move(*pointer, touch.position);
        break;
      case TouchPhase::ENDED:
        if (!pointer) pointer = AddPointer(touch.fingerId);
        if (pointer) {
          if (pointer->pressed) {
            Release(*pointer, touch.position);
          } else {
            pointer->position = touch.position;
            pointer->endedFrame = true;
          }
        }
        break;
      case TouchPhase::CANCELED:
        if (pointer) {
          pointer->position = touch.position;
          Cancel(*pointer);
        }
        break;
    }
  }
}

void UISystem::RouteMouse(const InputFrame& frame) {
  Pointer& mouse = m_pointers[0];
  const MouseButtonState& button = frame.mouseButtons[0];
  bool fingersDown = frame.touchCount > 0;
  for (std::size_t i = 1; i < m_pointers.size(); ++i) fingersDown = fingersDown || m_pointers[i].inUse;
  if (button.down) {
    if (mouse.pressed) Cancel(mouse);
    // A device that reports a touch as a touch and as the mouse: the touch alone counts.
    mouse.routed = !fingersDown;
    Press(mouse, frame.mousePosition);
  } else if (mouse.pressed && !button.held && !button.up) {
    Cancel(mouse);  // the release was lost (the window lost the mouse)
  } else {
    Move(mouse, frame.mousePosition);
  }
  if (button.up && mouse.pressed) Release(mouse, frame.mousePosition);
}

void UISystem::InstallProvider(Input& input) {
  if (m_providerInstalledOn == &input) return;
  input.SetPointerOverUIProvider([this](int pointerId) { return IsPointerOverUI(pointerId); });
  m_providerInstalledOn = &input;
}

void UISystem::ReadInput(Scene& scene) {
  m_scene = &scene;
  UpdateLayout();
  Input* input = Input::Of(scene);
  if (!input) return;
  InstallProvider(*input);
  // Presses that ended last frame are over now; fingers that lifted are gone.
  for (Pointer& pointer : m_pointers) {
    if (!pointer.endedFrame) continue;
    pointer.endedFrame = false;
    if (pointer.id != Input::MOUSE_POINTER_ID) pointer.inUse = false;
  }
  const InputFrame& frame = input->Frame();
  RouteTouches(frame);
  RouteMouse(frame);
}

void UISystem::Render(Scene& scene) {
  m_scene = &scene;
  UpdateLayout();
}

}  // namespace engine
