#pragma once
// Reading an upgrade track at the step the game state stores for it. The step is clamped into the
// track before it is ever used as an index: a missing record, or a step left past the end by an older
// catalogue or an over-bought track, falls back to the nearest step, and the error log says so.
#include "engine/scene/Object.h"
#include "game/progression/WeaponUpgradeData.h"

namespace game {

// The stored step of `track` in the live game state, within 0 .. steps-1 (0 without a loaded state
// or for a track without steps, which the catalogue loader refuses). `context` names the reader.
int StoredUpgradeStep(const WeaponUpgradeData& track, const engine::Object* context);

// The stat of `track` at `step` (clamped into the track); 0 for a track without steps.
float UpgradeValueAt(const WeaponUpgradeData& track, int step);

}  // namespace game
