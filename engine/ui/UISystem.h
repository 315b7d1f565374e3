#pragma once
// UISystem: the scene's UI service; add it to the scene AFTER engine::Input. It holds the screen size
// (default 1080x1920 headless) and hands it to every canvas, runs the layout pass (layout groups and
// size fitters that need it) at the start of each frame and after the frame's OnFrame and routines,
// and in ReadInput routes the pointers - touches by finger id, and mouse button 0 while no finger is
// down (a device that reports a touch as both counts it once) - to the top-most widget under them:
// presses and releases make button clicks, drags move scroll views and sliders. Clicks are delivered
// inside ReadInput, before any OnFrame.
// A press goes to the PointerHandler widgets above the graphic it hits (see PointerHandler).
// It installs Input's pointer-over-UI provider: a pointer is over the UI when its position hits a
// shown raycast-target graphic, and for the whole of a press that began over one, up to and
// including the frame it ends (so the game's controllers never turn a tap on a button into a strike).
// Every reading of the UI goes through one draw list per canvas (UIDrawList). The pointer test reads
// lists of widgets: while the input is read, the ones built at its first press (built again after a
// widget handled the pointer); asked at any other moment (the game's controllers ask in OnFrame,
// after other components may have changed the UI), lists built there and then, as the tree stands.
// A renderer asks for lists with draw commands at the render moment, laid out by the font metrics
// it hands in (FixedFontMetrics until then). Building reuses the lists' storage.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/FixedFontMetrics.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class Graphic;
class Input;
class LayoutGroup;
class Scene;

class UISystem : public SceneSystem {
public:
  static constexpr float DRAG_THRESHOLD = 10.0f;  // screen pixels a press moves before it is a drag
  static constexpr int MAX_LAYOUT_PASSES = 8;     // nested fitters and groups settle within these

  explicit UISystem(Vector2 screenSize = {1080.0f, 1920.0f});

  static UISystem* Of(const Scene& scene);  // the scene's UI system, or nullptr

  Vector2 ScreenSize() const { return m_screenSize; }
  void SetScreenSize(Vector2 screenSize);  // pixels; every canvas rescales

  // The top-most shown raycast-target graphic under the screen point (pixels, y down), or nullptr:
  // higher canvas sort order first, then later siblings over earlier ones, children over parents.
  Graphic* WidgetAt(Vector2 screenPoint) const;
  bool IsPointerOverUI(int pointerId) const;  // a finger id, or Input::MOUSE_POINTER_ID

  void UpdateLayout();  // the layout pass, now (the frame runs it twice by itself)

  // Every active canvas's draw list with its commands, in draw order, built now (a renderer calls
  // it at the render moment; the lists are valid until the frame's end).
  std::span<const UIDrawList> DrawLists();
  // The metrics labels are laid out with; a renderer hands in those of the font it draws.
  void SetFontMetrics(const FontMetrics& metrics) { m_text.SetMetrics(metrics); }
  const FontMetrics& GetFontMetrics() const { return m_text.Metrics(); }
  const TextLayoutCache& TextLayouts() const { return m_text; }

  void ReadInput(Scene& scene) override;
  void Render(Scene& scene) override;

  // Registration by the components themselves, when enabled and disabled.
  void CanvasesChanged(Canvas& canvas);
  void AddLayoutGroup(LayoutGroup& group);
  void RemoveLayoutGroup(LayoutGroup& group);
  void AddSizeFitter(ContentSizeFitter& fitter);
  void RemoveSizeFitter(ContentSizeFitter& fitter);

private:
  static constexpr int MAX_POINTERS = InputFrame::MAX_TOUCHES + 1;  // the fingers and the mouse

  struct Pointer {
    int id = 0;
    bool inUse = false;
    bool pressed = false;         // a press is under way
    bool endedFrame = false;      // its press ended during the frame being read
    bool routed = true;           // the press goes to widgets (a mouse press while fingers are down does not)
    bool pressBeganOverUI = false;
    bool dragging = false;
    Vector2 position;             // screen pixels
    Vector2 pressPosition;
    Ref<PointerHandler> clicker;  // the clicking handler the press began on
    Ref<PointerHandler> dragger;  // what a drag moves
  };

  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;
  Pointer* AddPointer(int id);
  void Press(Pointer& pointer, Vector2 position);
  void Move(Pointer& pointer, Vector2 position);
  void Release(Pointer& pointer, Vector2 position);
  void Cancel(Pointer& pointer);
  void RouteTouches(const InputFrame& frame);
  void RouteMouse(const InputFrame& frame);
  void RefreshCanvases() const;
  void InstallProvider(Input& input);
  std::span<const UIDrawList> BuildLists(bool drawing) const;
  std::span<const UIDrawList> HitLists() const;  // the input reading's, or built now
  // Calls a widget's handler; the UI may change in it, so the pointer test builds its lists afresh
  // inside it and after it.
  template <class Call>
  void Notify(Call call) {
    const bool reading = m_readingInput;
    m_readingInput = false;
    call();
    m_readingInput = reading;
    m_hitListsFresh = false;
  }
  void EndDrag(Pointer& pointer);

  Vector2 m_screenSize;
  Scene* m_scene = nullptr;  // the scene whose canvases registered (a system lives as long as it)
  Input* m_providerInstalledOn = nullptr;
  std::array<Pointer, MAX_POINTERS> m_pointers{};
  mutable std::vector<Canvas*> m_canvases;  // in draw order; rebuilt when canvases change
  mutable bool m_canvasesDirty = true;
  mutable std::vector<UIDrawList> m_lists;  // m_canvases' lists; the first m_listCount are built
  mutable std::size_t m_listCount = 0;
  mutable bool m_hitListsFresh = false;  // m_lists are those of the input reading under way
  bool m_readingInput = false;
  mutable TextLayoutCache m_text{FixedFontMetrics::Shared()};
  std::vector<LayoutGroup*> m_layoutGroups;  // enabled ones
  std::vector<ContentSizeFitter*> m_sizeFitters;
};

}  // namespace engine
