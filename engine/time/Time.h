#pragma once
// The scene's clock. Game time is real time scaled by the time scale: it stands still while the
// scale is 0 (a frozen game). Headless, every frame is a fixed 1/60 s of real time; with a window,
// the real step is measured and capped at MAX_REAL_STEP. Physics runs in fixed steps of game time.
#include <cstdint>

namespace engine {

class Time {
public:
  static constexpr float FIXED_FRAME_STEP = 1.0f / 60.0f;  // seconds: one headless frame
  static constexpr float PHYSICS_STEP = 0.02f;             // seconds of game time per physics step
  static constexpr float MAX_REAL_STEP = 0.1f;             // seconds: longest real step one frame may take

  float DeltaTime() const { return m_deltaTime; }                  // game seconds of this frame
  float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }  // real seconds of this frame
  double GameTime() const { return m_gameTime; }                   // game seconds since the scene started
  double RealTime() const { return m_realTime; }                   // real seconds since the scene started
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
  int TargetFrameRate() const { return m_targetFrameRate; }  // frames per second asked by the game; -1: none
  void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
  std::uint64_t FrameCount() const { return m_frameCount; }  // frames begun so far (the first is 1)
  float FixedDeltaTime() const { return PHYSICS_STEP; }

  // Called by the scene at the start of each frame with that frame's real step.
  void BeginFrame(float realStep);
  // How many physics steps this frame owes; consumes them.
  int TakeDuePhysicsSteps();

private:
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  double m_gameTime = 0.0;
  double m_realTime = 0.0;
  double m_physicsTime = 0.0;  // game time the physics has been stepped to
  float m_timeScale = 1.0f;
  int m_targetFrameRate = -1;
  std::uint64_t m_frameCount = 0;
};

}  // namespace engine
