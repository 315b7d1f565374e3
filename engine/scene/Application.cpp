/*
 * Maps scene names to builders and owns the one active scene, replacing it by build, then load,
 * either on demand or after a frame that left a request.
 */
#include "engine/scene/Application.h"

#include "engine/log/Log.h"

namespace engine {

void Application::RegisterScene(const std::string& name, SceneBuilder builder) { m_builders[name] = std::move(builder); }

Scene* Application::LoadScene(const std::string& name) {
  auto found = m_builders.find(name);
  if (found == m_builders.end()) {
    Log::Error("Application: no scene is registered under the name \"" + name + "\"");
    return nullptr;
  }
  m_scene.reset();  // the old scene is torn down before the new one exists
  m_scene = std::make_unique<Scene>(name, m_seed);
  found->second(*m_scene);
  m_scene->Load();
  return m_scene.get();
}

void Application::Frame(float realStep) {
  if (!m_scene) return;
  m_scene->Frame(realStep);
  ++m_framesRun;
  if (!m_scene->PendingLoad().empty()) {
    // Copied because the reset below empties the string it came from. The request is cleared first
    // so that an unknown name fails once, not every frame.
    const std::string next = m_scene->PendingLoad();
    m_scene->RequestLoad({});
    LoadScene(next);
  }
}

}  // namespace engine
