/*
 * Creates the canvas and its StrikeFeel, then makes each overlay and stores it in the field the
 * component drives. The flash, the red tint and the popup are plain UI objects with no behaviour
 * of their own. The camera and the zone's material come from the caller, so both should exist
 * before this runs.
 */
#include "app/screens/FeelBuilder.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/player/StrikeFeel.h"

namespace app {

namespace {

constexpr float EDGE = 150.0f;  // canvas units of each red edge
const engine::Color HIT_RED{0.85f, 0.05f, 0.05f, 1.0f};

engine::Image& Overlay(engine::SceneObject& parent, const char* name, const engine::RectLayout& layout, engine::Color color) {
  engine::Image& image = engine::UIBuilder::CreateImage(parent, name, layout, color);
  image.m_raycastTarget = false;  // a tap goes through to the game
  return image;
}

}  // namespace

void FeelBuilder::Build(engine::Scene& scene, engine::Material* zoneMark, SceneHandles& handles) {
  engine::SceneObject& canvas = engine::UIBuilder::CreateCanvas(scene, CANVAS_NAME, SORT_ORDER).GetObject();
  auto& feel = canvas.AddComponent<game::StrikeFeel>();
  // When the handle is empty, m_camera keeps its default and the rest of the canvas is still
  // built.
  if (engine::Camera* camera = handles.camera.Get()) feel.m_camera = camera->GetObject();
  feel.m_zoneMark = zoneMark;

  feel.m_flash = Overlay(canvas, "Flash", engine::RectLayout::Stretch(), engine::Color::White());
  // Four red edges over a faint red wash: the screen's rim reddens most.
  const engine::RectLayout edges[] = {
      {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, EDGE}},  // top
      {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, EDGE}},  // bottom
      {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {}, {EDGE, 0.0f}},  // left
      {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {}, {EDGE, 0.0f}},  // right
  };
  int index = 0;
  // Each edge is stretched along one side of the screen and is EDGE units deep across it, with its
  // pivot on that side so that it grows inwards. They are named HitEdge0 to HitEdge3 in the order
  // of the table.
  for (const engine::RectLayout& edge : edges) {
    feel.m_hitTint.emplace_back(Overlay(canvas, ("HitEdge" + std::to_string(index++)).c_str(), edge, HIT_RED));
  }
  // The wash joins the same list as the edges, so m_hitTint holds five images. Its own alpha of
  // 0.35 against their 1.0 keeps the middle of the screen readable.
  feel.m_hitTint.emplace_back(Overlay(canvas, "HitWash", engine::RectLayout::Stretch(), {HIT_RED.r, HIT_RED.g, HIT_RED.b, 0.35f}));

  // Over the zone, where the kill is.
  engine::Label& popup = engine::UIBuilder::CreateLabel(
      canvas, "PerfectPopup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {700.0f, 140.0f}}, "Perfect!", 96.0f);
  popup.SetBold(true);
  popup.SetAlignment(engine::Label::HorizontalAlignment::CENTER, engine::Label::VerticalAlignment::MIDDLE);
  popup.SetColor({1.0f, 0.84f, 0.25f, 1.0f});
  popup.m_raycastTarget = false;
  feel.m_popup = popup;
  // The popup's RectTransform is dereferenced without a check, so this relies on CreateLabel
  // giving its object one.
  feel.m_popupRect = *popup.GetObject().GetComponent<engine::RectTransform>();
}

}  // namespace app
