#pragma once
// An authored animation state machine: states with a length in seconds and an optional speed
// parameter, transitions taken on a trigger (from one state or from any state), and exit
// transitions taken when a state has played once. The animator reads it; it never changes at run time.
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class AnimatorController : public Object {
public:
  struct Transition {
    std::string trigger;       // the trigger that fires it; empty: taken at the end of the state
    std::string to;            // target state
    float duration = 0.0f;     // seconds of blending; the animator reports being in transition meanwhile
  };
  struct State {
    std::string name;
    float length = 1.0f;             // seconds at speed 1
    float speed = 1.0f;              // the state's own speed
    std::string speedParameter;      // a float parameter that multiplies the speed; empty: none
    bool loop = false;               // a looping state never ends
    std::vector<Transition> transitions;
  };

  explicit AnimatorController(std::string name = {}) : Object(std::move(name)) {}

  State& AddState(State state);  // the first state added is the default one
  void AddAnyStateTransition(Transition transition) { m_anyStateTransitions.push_back(std::move(transition)); }
  void AddParameter(std::string name) { m_parameters.push_back(std::move(name)); }  // declares a float or trigger

  const std::vector<State>& States() const { return m_states; }
  const std::vector<Transition>& AnyStateTransitions() const { return m_anyStateTransitions; }
  const std::vector<std::string>& Parameters() const { return m_parameters; }
  int FindState(const std::string& name) const;  // -1 when absent

private:
  std::vector<State> m_states;
  std::vector<Transition> m_anyStateTransitions;
  std::vector<std::string> m_parameters;
};

}  // namespace engine
