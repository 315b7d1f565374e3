#pragma once
// A scene as the game builds one for its screens: scripted input, then the UI system at a chosen
// screen size, and one canvas named "Canvas" at sort order 0. Frame n of the script is scene frame n.
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace testing_support {

struct UIScene {
  explicit UIScene(engine::Vector2 screenSize = {1080.0f, 1920.0f}) {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    script = source.get();
    input = &scene.AddSystem<engine::Input>(std::move(source));
    ui = &scene.AddSystem<engine::UISystem>(screenSize);
    canvas = &engine::UIBuilder::CreateCanvas(scene, "Canvas");
  }

  engine::SceneObject& Root() const { return canvas->GetObject(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }

  engine::Scene scene;
  engine::ScriptedInputSource* script = nullptr;
  engine::Input* input = nullptr;
  engine::UISystem* ui = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
