/*
 * Runs the state machine that an AnimatorController describes, keeping only an index into its
 * states plus the time, parameters and triggers of this one instance. Setters merely record
 * values; Update acts on them, first taking at most one triggered transition, then advancing time,
 * then following an exit transition if the state has played out. A state index of -1 means there
 * is nothing to play.
 */
#include "engine/animation/Animator.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
// CurrentStateName returns a reference, so its empty answer needs storage that outlives the call.
const std::string NO_STATE;
}

void Animator::SetController(Ref<const AnimatorController> controller) {
  m_controller = controller;
  if (m_controller) {
    // Parameters that already exist keep their values across a change of controller.
    for (const std::string& name : m_controller->Parameters()) FindOrAdd(name);
  }
  Restart();
  // Done here and not in Restart, because OnEnabled also restarts and has to keep pending
  // triggers.
  for (Parameter& parameter : m_parameters) parameter.triggered = false;  // a new machine starts clean
}

void Animator::Restart() {
  m_state = (m_controller && !m_controller->States().empty()) ? 0 : -1;
  m_normalizedTime = 0.0f;
  m_transitionLeft = 0.0f;
}

void Animator::OnEnabled() { Restart(); }

Animator::Parameter* Animator::Find(const std::string& name) {
  for (Parameter& parameter : m_parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(const std::string& name) const {
  for (const Parameter& parameter : m_parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

Animator::Parameter& Animator::FindOrAdd(const std::string& name) {
  if (Parameter* found = Find(name)) return *found;
  m_parameters.push_back(Parameter{name});
  // The reference holds only until the next parameter is added, since the vector may move; callers
  // use it at once.
  return m_parameters.back();
}

void Animator::SetTrigger(const std::string& name) { FindOrAdd(name).triggered = true; }

void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* parameter = Find(name)) parameter->triggered = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Parameter* parameter = Find(name);
  return parameter && parameter->triggered;
}

void Animator::SetFloat(const std::string& name, float value) { FindOrAdd(name).value = value; }

float Animator::GetFloat(const std::string& name) const {
  const Parameter* parameter = Find(name);
  return parameter ? parameter->value : 0.0f;
}

const std::string& Animator::CurrentStateName() const {
  if (!m_controller || m_state < 0) return NO_STATE;
  return m_controller->States()[static_cast<std::size_t>(m_state)].name;
}

float Animator::GetNormalizedTime(int /*layer*/) const { return m_normalizedTime; }

bool Animator::IsInTransition(int /*layer*/) const { return m_transitionLeft > 0.0f; }

void Animator::Enter(int state, float blendDuration) {
  m_state = state;
  m_normalizedTime = 0.0f;
  m_transitionLeft = blendDuration;
}

bool Animator::TryTransitions(const std::vector<AnimatorController::Transition>& transitions) {
  for (const auto& transition : transitions) {
    // An empty trigger marks an exit transition, which Update handles once the state has played.
    if (transition.trigger.empty()) continue;
    Parameter* trigger = Find(transition.trigger);
    if (!trigger || !trigger->triggered) continue;
    const int target = m_controller->FindState(transition.to);
    // An unknown target leaves the trigger pending and lets later transitions try.
    if (target < 0) continue;
    // Only this trigger is cleared; others stay set for later updates.
    trigger->triggered = false;  // consumed
    Enter(target, transition.duration);
    return true;
  }
  return false;
}

void Animator::Update(float deltaTime) {
  const AnimatorController* controller = m_controller.Get();
  if (!controller || m_state < 0) return;

  // Triggers first: one transition per update, like one state machine step.
  if (!TryTransitions(controller->AnyStateTransitions())) {
    TryTransitions(controller->States()[static_cast<std::size_t>(m_state)].transitions);
  }

  // Looked up after the transitions, so a state entered just now already receives this step's
  // time.
  const AnimatorController::State& state = controller->States()[static_cast<std::size_t>(m_state)];
  float speed = state.speed;
  // A parameter that was never set reads 0 and holds the state still.
  if (!state.speedParameter.empty()) speed *= GetFloat(state.speedParameter);
  // With length 2, speed 1, a parameter of 0.5 and a step of 0.1, time grows by 0.1 * 0.5 / 2 =
  // 0.025. A length of 0 leaves time at 0, so such a state never reaches its exit transitions.
  if (state.length > 0.0f) m_normalizedTime += deltaTime * speed / state.length;
  // Blending runs down in plain seconds, whatever the state's speed.
  if (m_transitionLeft > 0.0f) m_transitionLeft = m_transitionLeft > deltaTime ? m_transitionLeft - deltaTime : 0.0f;

  if (m_normalizedTime >= 1.0f && !state.loop) {
    for (const auto& transition : state.transitions) {
      if (!transition.trigger.empty()) continue;
      const int target = controller->FindState(transition.to);
      if (target >= 0) {
        Enter(target, transition.duration);
        // The first exit with a known target wins; time past the end is dropped, as Enter starts
        // at 0.
        break;
      }
    }
  }
}

void Animator::OnFrame() { Update(GetTime().DeltaTime()); }

}  // namespace engine
