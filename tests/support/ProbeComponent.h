#pragma once
// A component that writes every lifecycle call into a shared journal as "<name>.<moment>", so tests
// can check the order of the engine's calls across objects.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace testing_support {

class ProbeComponent : public engine::Component {
public:
  ProbeComponent(std::vector<std::string>& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

  int frames = 0;
  int physicsSteps = 0;

protected:
  void OnCreated() override { Record("created"); }
  void OnEnabled() override { Record("enabled"); }
  void OnDisabled() override { Record("disabled"); }
  void OnFirstFrame() override { Record("first"); }
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++physicsSteps; }
  void OnDestroyed() override { Record("destroyed"); }

private:
  void Record(const char* moment) { m_journal.push_back(m_label + "." + moment); }

  std::vector<std::string>& m_journal;
  std::string m_label;
};

}  // namespace testing_support
