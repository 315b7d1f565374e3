#pragma once
// Hears the world's events as the score and the sound map do, noting what each one names and, for
// kills, what the enemy looked like at that moment.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/world/Enemy.h"
#include "game/world/EnemyMemberPart.h"

namespace testing_support {

class WorldEventJournal : public engine::Component {
public:
  struct Kill {
    std::string name;
    bool perfect = false;
    bool stillActive = false;
    engine::Vector3 position;
  };
  std::vector<Kill> perfectKills;       // Enemy::OnKilledWithPerfect
  std::vector<std::string> plainKills;  // Enemy::OnKilled
  std::vector<std::string> impacts;     // "light" / "heavy", in order

  int Impacts(const std::string& kind) const { return static_cast<int>(std::count(impacts.begin(), impacts.end(), kind)); }

protected:
  void OnEnabled() override {
    Listen<&WorldEventJournal::KilledWithPerfect>(game::Enemy::OnKilledWithPerfect);
    Listen<&WorldEventJournal::Killed>(game::Enemy::OnKilled);
    Listen<&WorldEventJournal::Light>(game::EnemyMemberPart::OnLightEnemyMemberPartHit);
    Listen<&WorldEventJournal::Heavy>(game::EnemyMemberPart::OnHeavyEnemyMemberPartHit);
  }

private:
  void KilledWithPerfect(engine::SceneObject& enemy, bool perfect) {
    perfectKills.push_back({enemy.GetName(), perfect, enemy.ActiveInHierarchy(), enemy.GetTransform().Position()});
  }
  void Killed(engine::SceneObject& enemy) { plainKills.push_back(enemy.GetName()); }
  void Light(engine::Vector3 /*where*/) { impacts.push_back("light"); }
  void Heavy(engine::Vector3 /*where*/) { impacts.push_back("heavy"); }
};

}  // namespace testing_support
