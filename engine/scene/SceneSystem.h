#pragma once
// A scene-wide service the frame loop drives at its fixed points: input, physics, render, audio.
// Systems run in the order they were added to the scene.
namespace engine {

class Scene;

class SceneSystem {
public:
  virtual ~SceneSystem() = default;
  virtual void ReadInput(Scene& /*scene*/) {}                          // first thing in a frame
  virtual void PhysicsStep(Scene& /*scene*/, float /*stepSeconds*/) {}  // world step and contact calls
  virtual void Render(Scene& /*scene*/) {}
};

}  // namespace engine
