/*
 * Turns each frame's touches and mouse state into presses, drags and clicks on handlers, settles
 * layout, and builds the per-canvas lists that hit testing and drawing read. ReadInput lays out
 * first, retires pointers that ended last frame, then routes touches before the mouse, because the
 * mouse checks for fingers in use. Press, Move, Release and Cancel carry a Pointer record through
 * its life and call widgets through Notify, which marks the hit lists stale. Both kinds of list
 * share m_lists, so a build for one refills what the other was given.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// Counts ancestors by walking up: an object with no parent is 0, its grandchild 2.
int Depth(const Component& component) {
  int depth = 0;
  for (const SceneObject* object = component.GetObject().Parent(); object; object = object->Parent()) ++depth;
  return depth;
}

// The first shown handler of the role's kind on the graphic's object or its parents: a disabled
// button swallows a press rather than passing it to one below, so interactable or not.
PointerHandler* HandlerAbove(const Graphic& graphic, bool clicking) {
  for (const SceneObject* object = &graphic.GetObject(); object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (!handler || !handler->IsActiveAndEnabled()) continue;
      // Clicking true accepts only CLICK and false accepts the other roles, so one graphic can
      // yield both a clicker and a dragger from different ancestors.
      if ((handler->PointerRole() == PointerHandler::Role::CLICK) == clicking) return handler;
    }
  }
  return nullptr;
}

}  // namespace

UISystem::UISystem(Vector2 screenSize)
    : m_screenSize{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)} {
  m_canvases.reserve(8);
  // Slot 0 is permanently the mouse's: AddPointer skips it as in use, and the loops that free
  // slots pass over its id.
  m_pointers[0].id = Input::MOUSE_POINTER_ID;
  m_pointers[0].inUse = true;  // the mouse is always there; fingers come and go
}

UISystem* UISystem::Of(const Scene& scene) { return scene.GetSystem<UISystem>(); }

void UISystem::SetScreenSize(Vector2 screenSize) {
  m_screenSize = {std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  // Rebuilt first so that a canvas registered since the last rebuild gets the size too.
  RefreshCanvases();
  for (Canvas* canvas : m_canvases) canvas->SetScreenSize(m_screenSize);
}

void UISystem::CanvasesChanged(Canvas& canvas) {
  m_scene = &canvas.GetScene();
  // Only marks the list; the next RefreshCanvases rebuilds it once, however many canvases changed.
  m_canvasesDirty = true;
}

void UISystem::RefreshCanvases() const {
  // With no scene known yet the flag stays set, so the rebuild still happens later.
  if (!m_canvasesDirty || !m_scene) return;
  Canvas::CollectInDrawOrder(*m_scene, m_canvases);
  m_canvasesDirty = false;
}

void UISystem::AddLayoutGroup(LayoutGroup& group) {
  // A repeated registration is ignored. Insertion order doesn't matter, since UpdateLayout sorts
  // by depth.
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

std::span<const UIDrawList> UISystem::BuildLists(bool drawing) const {
  RefreshCanvases();
  // The vector only grows; entries past m_listCount may be left from a time with more canvases, so
  // the returned span stops at the count.
  if (m_lists.size() < m_canvases.size()) m_lists.resize(m_canvases.size());
  UIDrawList::Drawing draw;
  if (drawing) {
    m_text.NextFrame();
    draw.text = &m_text;
    draw.sprites = m_scene ? m_scene->GetSystem<SpriteShapes>() : nullptr;
    draw.screen = {0.0f, 0.0f, m_screenSize.x, m_screenSize.y};
  }
  for (std::size_t i = 0; i < m_canvases.size(); ++i) m_lists[i].Build(*m_canvases[i], drawing ? &draw : nullptr);
  m_listCount = m_canvases.size();
  // A drawing build replaces the lists that input reading shared, so each build clears the flag
  // and HitLists sets it again after its own.
  m_hitListsFresh = false;
  return {m_lists.data(), m_listCount};
}

std::span<const UIDrawList> UISystem::DrawLists() {
  UpdateLayout();  // whichever system asks first at the render moment sees the placed layout
  return BuildLists(true);
}

std::span<const UIDrawList> UISystem::HitLists() const {
  // Reuse needs all three: input is being read, no handler has run since the build, and no canvas
  // has changed. Notify switches m_readingInput off during a call, so a query from inside a
  // handler rebuilds.
  if (m_readingInput && m_hitListsFresh && !m_canvasesDirty) return {m_lists.data(), m_listCount};
  const std::span<const UIDrawList> lists = BuildLists(false);
  m_hitListsFresh = m_readingInput;
  return lists;
}

Graphic* UISystem::WidgetAt(Vector2 screenPoint) const {
  const std::span<const UIDrawList> lists = HitLists();
  // Lists are in draw order, so walking backwards tries the canvas drawn last, the top one, first.
  for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
    if (Graphic* hit = list->GraphicAt(screenPoint)) return hit;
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
      // This walks the registration vector itself, so Fit must not lead to AddSizeFitter or
      // RemoveSizeFitter; the group loop below has the same rule.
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
    // Only an idle pass ends the loop early: one fitter settled in pass 0 still costs a checking
    // pass 1. What is unsettled after the last pass waits for the next call.
    if (!fitting && !placing) return;
  }
}

UISystem::Pointer* UISystem::FindPointer(int id) {
  for (Pointer& pointer : m_pointers) {
    // A freed slot keeps its old id, so inUse must be tested as well.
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
    // Clears whatever the slot's previous finger left, such as pressBeganOverUI.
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
  // A press that began over the UI counts as over it wherever the pointer has moved since. One
  // that began elsewhere falls through to the test of its present position.
  if ((pointer->pressed || pointer->endedFrame) && pointer->pressBeganOverUI) return true;
  return WidgetAt(pointer->position) != nullptr;
}

void UISystem::Press(Pointer& pointer, Vector2 position) {
  pointer.position = position;
  pointer.pressPosition = position;
  pointer.pressed = true;
  pointer.endedFrame = false;
  pointer.dragging = false;
  pointer.clicker.Reset();
  pointer.dragger.Reset();
  const Graphic* hit = WidgetAt(position);
  pointer.pressBeganOverUI = hit != nullptr;
  // pressBeganOverUI is recorded before this exit, so an unrouted mouse press still counts as over
  // the UI though no widget hears it.
  if (!hit || !pointer.routed) return;
  pointer.clicker = HandlerAbove(*hit, true);
  pointer.dragger = HandlerAbove(*hit, false);
  // This role starts its drag at the press itself, without waiting for DRAG_THRESHOLD.
  if (PointerHandler* dragger = pointer.dragger.Get(); dragger && dragger->PointerRole() == PointerHandler::Role::DRAG_FROM_PRESS) {
    pointer.dragging = true;
    Notify([&] { dragger->PointerBeginDrag(position); });
  }
}

void UISystem::Move(Pointer& pointer, Vector2 position) {
  pointer.position = position;
  if (!pointer.pressed) return;
  PointerHandler* dragger = pointer.dragger.Get();
  if (pointer.dragging) {
    if (dragger) Notify([&] { dragger->PointerDrag(position); });
    return;
  }
  // Exactly 10 pixels already starts a drag: from (100,100) to (106,108) is 10, while (106,107) is
  // about 9.2 and stays a possible click.
  if (!dragger || Vector2::Distance(position, pointer.pressPosition) < DRAG_THRESHOLD) return;
  // A drag: it takes the pointer from the clicking handler, and what it moves follows the pointer
  // from where the press began.
  pointer.dragging = true;
  pointer.clicker.Reset();
  Notify([&] {
    dragger->PointerBeginDrag(pointer.pressPosition);
    dragger->PointerDrag(position);
  });
}

void UISystem::EndDrag(Pointer& pointer) {
  // The dragging flag is left set here; Release and Cancel clear it after the call.
  if (!pointer.dragging) return;
  if (PointerHandler* dragger = pointer.dragger.Get()) Notify([&] { dragger->PointerEndDrag(); });
}

void UISystem::Release(Pointer& pointer, Vector2 position) {
  // The last movement counts first, so a lift 10 or more pixels from the press can still start a
  // drag, which drops the click.
  Move(pointer, position);
  EndDrag(pointer);
  PointerHandler* clicker = pointer.clicker.Get();
  // State is settled before the click is delivered, so a handler that asks IsPointerOverUI sees a
  // press that has ended this frame.
  pointer.pressed = false;
  pointer.endedFrame = true;
  pointer.dragging = false;
  pointer.clicker.Reset();
  pointer.dragger.Reset();
  if (!clicker) return;
  const Graphic* hit = WidgetAt(position);
  // The release must resolve to the same handler as the press. Without a dragger, a pointer may
  // leave the button and return and still click.
  if (hit && HandlerAbove(*hit, true) == clicker) Notify([&] { clicker->PointerClick(); });
}

void UISystem::Cancel(Pointer& pointer) {
  EndDrag(pointer);
  // Read before pressed is cleared, so only a press under way is marked as ended.
  pointer.endedFrame = pointer.pressed;
  pointer.pressed = false;
  pointer.dragging = false;
  pointer.clicker.Reset();
  pointer.dragger.Reset();
}

void UISystem::RouteTouches(const InputFrame& frame) {
  // A finger the source stopped reporting without an end is cancelled.
  for (Pointer& pointer : m_pointers) {
    if (!pointer.inUse || pointer.id == Input::MOUSE_POINTER_ID) continue;
    bool present = false;
    for (int i = 0; i < frame.touchCount; ++i) present = present || frame.touches[i].fingerId == pointer.id;
    if (!present) {
      Cancel(pointer);
      // Freed before the second loop, so a finger beginning in this same frame can take the slot.
      pointer.inUse = false;
    }
  }
  for (int i = 0; i < frame.touchCount; ++i) {
    const Touch& touch = frame.touches[i];
    // Such an id would find slot 0 and overwrite the mouse's state.
    if (touch.fingerId == Input::MOUSE_POINTER_ID) continue;
    Pointer* pointer = FindPointer(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::BEGAN:
        if (!pointer) pointer = AddPointer(touch.fingerId);
        if (!pointer) break;
        // A second BEGAN without an end closes the earlier press first, so its dragger gets
        // PointerEndDrag.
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
            // With no press to release, this mark is what makes the next ReadInput free the slot.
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
  // Kept outside the chain above so that down and up in one frame run Press and then Release,
  // giving a click.
  if (button.up && mouse.pressed) Release(mouse, frame.mousePosition);
}

void UISystem::InstallProvider(Input& input) {
  if (m_providerInstalledOn == &input) return;
  // The callback captures this, so the system must exist for as long as the Input may call it.
  input.SetPointerOverUIProvider([this](int pointerId) { return IsPointerOverUI(pointerId); });
  m_providerInstalledOn = &input;
}

void UISystem::ReadInput(Scene& scene) {
  m_scene = &scene;
  m_hitListsFresh = false;
  UpdateLayout();
  Input* input = Input::Of(scene);
  if (!input) return;
  InstallProvider(*input);
  // Presses that ended last frame are over now; fingers that lifted are gone.
  for (Pointer& pointer : m_pointers) {
    // Runs before routing, which sets the flag anew; the mark thus lasts through the frame for
    // queries made in it.
    if (!pointer.endedFrame) continue;
    pointer.endedFrame = false;
    if (pointer.id != Input::MOUSE_POINTER_ID) pointer.inUse = false;
  }
  const InputFrame& frame = input->Frame();
  m_readingInput = true;
  RouteTouches(frame);
  RouteMouse(frame);
  m_readingInput = false;
  m_hitListsFresh = false;
}

void UISystem::Render(Scene& scene) {
  m_scene = &scene;
  UpdateLayout();
}

}  // namespace engine
