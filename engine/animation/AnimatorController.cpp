/*
 * Stores states in the order added, so their indices stay valid, and finds them by name, the first
 * match winning.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorController::State& AnimatorController::AddState(State state) {
  m_states.push_back(std::move(state));
  // The reference holds only until the next AddState, which may move the vector.
  return m_states.back();
}

int AnimatorController::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
