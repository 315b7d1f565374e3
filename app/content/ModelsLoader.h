#pragma once
// Reads and checks models.json (see Content::Models) once the enemies, the world and the catalogue
// are read, since it names their kinds, limbs, weapon models and shop categories; then makes the
// looks' materials and the weapon models' templates. The file holds:
//   looks      named colours [r, g, b, a]; "weapon" is no name: a weapon's shape with it takes the
//              model's own colour from world.json
//   character  the jointed parts from the foot point (facing +z), the run's cycles per second, the
//              part holding the weapon, the cloak's look and shop category, and the strike: the
//              part it turns, about which axis, its keys [time, degrees] and its trail
//   enemies    per kind: its walk's cycles per second, and per limb (by name) its mesh and swing
//   weapons    per weapon model key: its shapes from the hand, the blade along +y
//   shadow     the colour of the soft blob under every body
//   emblem     the world.json decoration drawn as the title's emblem: its pedestal's shapes and where
//              the equipped weapon stands on it (weaponAt, weaponTurn in Euler degrees, weaponScale)
// A shape: "mesh" (cube, sphere, cylinder), "centre", "size" (each above 0), "look". A part: "name",
// "at", optional "rest" (Euler degrees), "shapes", "swing" ({axis, degrees, phase}) and "parts".
// The first fault throws engine::DataError with the file, the JSON path and the reason: unknown
// looks, meshes, kinds, limbs, weapon keys or parts, names used twice, a kind or a weapon model left
// without its entry, strike keys out of order.
#include <string>

#include "app/content/Content.h"
#include "engine/data/DataField.h"

namespace app {

class ModelsLoader {
public:
  static constexpr const char* MODELS_FILENAME = "models.json";

  static void Read(const engine::DataField& root, Content& content);
};

}  // namespace app
