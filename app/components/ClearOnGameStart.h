#pragma once
// ClearOnGameStart: empties a label when a run starts, so that a figure of the run before (the last
// combo) is not the first thing the new run shows. Hears GameManager.OnGameStart; stands on an
// object active from the load on, so it hears every start, the first one too.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

namespace app {

class ClearOnGameStart : public engine::Component {
public:
  engine::Ref<engine::Label> m_label;

protected:
  void OnEnabled() override;

private:
  void Clear();
};

}  // namespace app
