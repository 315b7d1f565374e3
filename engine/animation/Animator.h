#pragma once
// Plays an AnimatorController on game time: holds the current state and its normalized time
// (0 at entry, 1 after one play), the float parameters and the pending triggers. A trigger stays
// set until a transition consumes it or ResetTrigger clears it. Any-state transitions are checked
// before the current state's own. Parameters unknown to the controller are kept but change nothing.
// Each enabling restarts the machine in its default state (parameters and pending triggers are kept,
// so a trigger set before the object is shown still plays), so a reused pooled effect starts afresh.
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator : public Component {
public:
  void SetController(Ref<const AnimatorController> controller);  // restarts in the default state
  const AnimatorController* Controller() const { return m_controller.Get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;  // 0 when never set

  const std::string& CurrentStateName() const;   // empty without a controller
  float GetNormalizedTime(int layer = 0) const;  // of the current state; grows past 1 when looping
  bool IsInTransition(int layer = 0) const;
  void Update(float deltaTime);  // advances by deltaTime seconds (the frame calls it with game time)

protected:
  void OnEnabled() override;
  void OnFrame() override;

private:
  struct Parameter {
    std::string name;
    float value = 0.0f;
    bool triggered = false;
  };
  Parameter* Find(const std::string& name);
  const Parameter* Find(const std::string& name) const;
  Parameter& FindOrAdd(const std::string& name);
  void Restart();  // default state, time 0, no transition
  bool TryTransitions(const std::vector<AnimatorController::Transition>& transitions);
  void Enter(int state, float blendDuration);

  Ref<const AnimatorController> m_controller;
  std::vector<Parameter> m_parameters;
  int m_state = -1;
  float m_normalizedTime = 0.0f;
  float m_transitionLeft = 0.0f;  // seconds of blending still to go
};

}  // namespace engine
