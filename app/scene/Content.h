#pragma once
// Everything authored that the scene is built from, read from the data folder and checked by
// ContentLoader before any scene object exists:
//   catalogue.json  the shop and the upgrades (game::CatalogueLoader)
//   enemies.json    the enemy kinds, their broken-apart copies and the player's broken-apart layout
//   spawning.json   the spawn points with their curves, and the spawner manager's brackets
//   scoring.json    the scoring table
//   settings.json   support address, licence link, advert ids and test mode, save form
//   world.json      the player, the weapon and its zones, the weapon models, the hit effect, the road
// Positions are world units with the player at the origin, the road running along +z and enemies
// walking towards decreasing z; times are seconds of game time. The records are plain values,
// except the catalogue's entries and the weapon model templates, which live on the heap: moving a
// Content keeps every handle to them valid. The Content must outlive every scene built from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/economy/ScoringTable.h"
#include "game/progression/Catalogue.h"
#include "game/progression/WeaponModelData.h"

namespace app {

struct Content {
  // One limb of a broken-apart copy: a box with its own rigid body.
  struct Limb {
    std::string name;
    engine::Vector3 offset;    // centre of the limb from the foot point, in the copy's own axes
    engine::Vector3 halfSize;  // half the box's size along each axis, each above 0
    float mass = 1.0f;         // kilograms, above 0: heavier limbs fly less far
    bool heavy = false;        // which impact sound its first landing announces
  };

  struct EnemyKind {
    std::string name;  // unique; spawn points name their kind by it
    float speed = 1.0f;  // world units per second towards the player, above 0
    float score = 1.0f;  // base score of a kill (a perfect kill is worth twice that)
    engine::Color color;  // the kind's look, for the renderer
    engine::Vector3 body;  // full size of the enemy's box, standing on its foot point
    std::int32_t poolSize = 1;  // instances made before the first run; enough for the busiest road
    std::int32_t brokenApartPoolSize = 1;  // broken-apart copies lying on the road at once
    std::vector<Limb> limbs;  // at least one
  };

  // How every broken-apart copy (enemies' and the player's) flies apart.
  struct BrokenApart {
    float lifetime = 2.0f;         // seconds apart before reassembly, above 0
    engine::Vector3 direction;     // direction and base impulse (newton-seconds) of each limb's push
    float minSpeedForce = 0.5f;    // the push is scaled by a number drawn from [min, max]
    float maxSpeedForce = 1.0f;
    float minRotationForce = 0.5f;  // each spin component is drawn from [-min, max]
    float maxRotationForce = 1.0f;
  };

  struct PlayerBrokenApart {
    std::int32_t poolSize = 1;
    std::vector<Limb> limbs;  // at least one
  };

  struct SpawnPoint {
    std::string name;
    engine::Vector3 position;  // enemies appear here, facing the player (down the road)
    std::size_t enemyKind = 0;  // index into enemyKinds
    engine::AnimationCurve spawnRate;          // run seconds -> share weight (0 or more)
    engine::AnimationCurve timeBetweenSpawns;  // run seconds -> seconds after each enemy (above 0)
  };

  struct Spawning {
    std::vector<SpawnPoint> spawnPoints;  // at least one, in the order the draws use
    std::int32_t minBracketSize = 1;      // inclusive, at least 1
    std::int32_t maxBracketSize = 20;     // exclusive, above minBracketSize
    std::int32_t bracketsToCut = 2;       // spawn points that may still run when a bracket starts
  };

  struct Settings {
    std::string supportAddress;  // where the contact link's mail goes
    std::string licenceUrl;      // the licence page; empty: no licence page
    std::string androidGameId;   // advert service ids; empty: adverts are never initialised
    std::string iosGameId;
    bool advertTestMode = true;
    bool compressedSave = true;  // the save file's form: gzip-compressed or plain XML
  };

  struct Player {
    std::int32_t baseHealth = 2;     // health before the extra-health upgrade, at least 1
    float invincibilityTime = 2.0f;  // seconds untouchable after a hit
    engine::Vector3 trigger;         // full size of the trigger that enemies run into
  };

  // The hit zone and the perfect zone are boxes centred on the same point, `distance` ahead of the
  // player and standing on the road; the range upgrade stretches both along z by its value.
  struct Weapon {
    float distance = 15.0f;       // world units from the player to the zones' centre
    engine::Vector3 hand;         // where the weapon model is held, from the player's foot point
    engine::Vector3 hitZone;      // full size at range 1
    engine::Vector3 perfectZone;  // full size at range 1, inside the hit zone
  };

  // The look of one weapon model of the catalogue; its template is built from it.
  struct WeaponModel {
    std::string key;  // the catalogue's model key
    float length = 1.0f;  // of the blade, world units
    engine::Color color;
  };

  struct HitEffect {
    std::int32_t poolSize = 1;
    std::int32_t particles = 1;  // sparks thrown at once
    float lifetime = 0.5f;       // seconds a spark lives: the effect's length
  };

  struct Tree {
    float x = 0.0f;       // across the road
    float z = 0.0f;       // from the start of its part, within the part's length
    float height = 1.0f;  // above 0
  };

  // A ring of equal parts laid along z, moving towards the player at one speed and recycled behind
  // the farthest part once they pass recycleBelowZ.
  struct Road {
    float speed = 10.0f;         // world units per second, above 0
    float partLength = 40.0f;    // above 0
    float firstPartZ = 0.0f;     // start of the nearest part
    float recycleBelowZ = -50.0f;
    float width = 8.0f;          // of the ground the limbs land on, and of the road
    std::vector<std::vector<Tree>> parts;  // the trees of each part, nearest part first; at least two parts
  };

  game::Catalogue catalogue;
  // The shop's free weapon model: what the weapon holds until the save says what is equipped.
  engine::Ref<const game::WeaponModelData> defaultWeaponModel;
  std::vector<EnemyKind> enemyKinds;  // at least one, names unique
  BrokenApart brokenApart;
  PlayerBrokenApart playerBrokenApart;
  Spawning spawning;
  std::vector<game::ScoringTable> scoringTable;  // at least one row, thresholds ascending, the first above 0
  Settings settings;
  Player player;
  Weapon weapon;
  std::vector<WeaponModel> weaponModels;  // one per model key of the catalogue, keys unique
  HitEffect hitEffect;
  Road road;
  // The model templates the catalogue's weapon models point at (WeaponModelData::m_weaponModel).
  std::vector<std::unique_ptr<engine::Template>> weaponModelTemplates;
};

}  // namespace app
