#pragma once
// Application: keeps the scenes the product can load (name -> builder) and the active scene, and
// runs one frame of it at a time; the loop belongs to the product's front end. A scene asks for a
// (re)load with Scene::RequestLoad; the application carries it out between frames, discarding every
// object of the old scene first.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Application {
public:
  using SceneBuilder = std::function<void(Scene&)>;  // authors the scene's objects; must not call Load

  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Tears down the active scene, builds the named one and loads it. Returns nullptr (and logs) for
  // an unknown name.
  Scene* LoadScene(const std::string& name);
  Scene* ActiveScene() const { return m_scene.get(); }

  void SetSeed(std::uint32_t seed) { m_seed = seed; }  // random seed of every scene loaded after
  std::uint32_t Seed() const { return m_seed; }

  void Frame(float realStep);  // one frame of the active scene, then any requested load
  std::uint64_t FramesRun() const { return m_framesRun; }

private:
  std::map<std::string, SceneBuilder> m_builders;
  std::unique_ptr<Scene> m_scene;
  std::uint32_t m_seed = 0;
  std::uint64_t m_framesRun = 0;
};

}  // namespace engine
