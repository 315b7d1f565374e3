#pragma once
// Everything authored that the scene is built from, read from the data folder and checked by
// ContentLoader before any scene object exists:
//   catalogue.json  the shop and the upgrades (CatalogueLoader)
//   enemies.json    the enemy kinds, their broken-apart copies and the player's broken-apart layout
//   spawning.json   the spawn points with their curves, and the spawner manager's brackets
//   scoring.json    the scoring table
//   settings.json   support address, licence link, advert ids and test mode, save form
//   world.json      the player, the weapon and its zones, the weapon models, the hit effect, the road,
//                   the day and night looks, the fog and night sprites, the camera, the decorations,
//                   and the effects of the character, the zones' marks and the road
//   sounds.json     the recipes every clip is synthesized from, the sound map, footsteps and music
//   screens.json    the widget trees of the screens and their templates (ScreenLoader)
//   levels.json     the level sequence: hand-made waves a designer plays from the keyboard in a run
//   models.json     the drawn models made of primitives: the jointed character and its run and strike,
//                   the enemies' limb shapes and walks, each weapon's shape, the shadows, the pedestal
// Positions are world units with the player at the origin, the road running along +z and enemies
// walking towards decreasing z; times are seconds of game time. The records are plain values,
// except the catalogue's entries and the weapon model templates, which live on the heap: moving a
// Content keeps every handle to them valid. The Content must outlive every scene built from it.
#include <cstdint>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "app/content/Screens.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteShapes.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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

  // A drawn part placed in its owner's axes: centre and size, each a share of the owner's size
  // along that axis (the character's trigger, a tree's height), the size's shares above 0.
  struct Shape {
    engine::Vector3 position;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
  };

  // A one-shot burst of sparks.
  struct Burst {
    std::int32_t particles = 1;  // sparks thrown at once
    float lifetime = 0.5f;       // seconds a spark lives: the effect's length
    float speed = 4.0f;          // world units per second, the fastest spark's
    float size = 0.25f;          // world units across, at its start
    engine::Color color{1.0f, 0.9f, 0.5f, 1.0f};
  };

  struct Player {
    std::int32_t baseHealth = 2;     // health before the extra-health upgrade, at least 1
    float invincibilityTime = 2.0f;  // seconds untouchable after a hit
    engine::Vector3 trigger;         // full size of the trigger that enemies run into
    engine::Color color;             // of its broken-apart limbs (its model is in models.json)
    Burst slashFx, perfectSlashFx, missFx;  // the character's own strike effects
    engine::Vector3 strikeEffectsAt;          // where they burst, from the weapon's hand
  };

  // The hit zone and the perfect zone are boxes centred on the same point, `distance` ahead of the
  // player and standing on the road; the range upgrade stretches both along z by its value.
  struct Weapon {
    float distance = 15.0f;       // world units from the player to the zones' centre
    engine::Vector3 hand;         // where the weapon model is held, from the player's foot point
    engine::Vector3 hitZone;      // full size at range 1
    engine::Vector3 perfectZone;  // full size at range 1, inside the hit zone
    engine::Color hitZoneColor;      // the zones' marks on the road (see-through)
    engine::Color perfectZoneColor;
    float markThickness = 0.01f;     // of a mark, as a share of its zone's height: above 0, at most 0.5
  };

  // The look of one weapon model of the catalogue; its template is built from it.
  struct WeaponModel {
    std::string key;  // the catalogue's model key
    float length = 1.0f;  // of the blade, world units
    engine::Color color;
    std::shared_ptr<engine::Material> material;  // the blade's, in that colour; shared by its template
    struct DrawnShape {
      engine::PrimitiveMesh mesh = engine::PrimitiveMesh::CUBE;
      engine::Vector3 centre, size;
      engine::Material* material = nullptr;
    };
    // What its template draws, from models.json; shared with the template.
    std::shared_ptr<std::vector<DrawnShape>> drawn;
  };

  struct HitEffect : Burst {
    std::int32_t poolSize = 1;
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
    float width = 8.0f;          // of the ground the limbs land on
    float pathWidth = 8.0f;      // of the drawn road, at most `width`; grass beside it
    // The looks: the drawn road's thickness below y = 0, the drawn land's size under it and the
    // trees' trunk and crown in shares of each tree's height.
    float surfaceThickness = 0.1f;
    float landWidth = 32.0f;
    float landThickness = 0.9f;
    Shape trunk, crown;
    std::vector<std::vector<Tree>> parts;  // the trees of each part, nearest part first; at least two parts
  };

  // One material of a look: its main colour and named numbers (shader parameters).
  struct MaterialLook {
    engine::Color color;
    std::vector<std::pair<std::string, float>> numbers;  // names unique; the same names by day and night
  };

  // The scenery's seven zoned materials, in the zoning's slot order.
  static constexpr const char* ZONING_SLOTS[] = {"skybox", "environment", "ground", "leaf", "leafV2", "road", "trunk"};
  static constexpr std::size_t ZONING_SLOT_COUNT = std::size(ZONING_SLOTS);

  struct Look {
    engine::Color fog;
    MaterialLook slots[ZONING_SLOT_COUNT];
  };

  struct Zoning {
    float zoningDuration = 50.0f;    // game seconds between two changes, above the transition's length
    float transitionDuration = 1.0f;  // game seconds, above 0
    bool looping = true;
    bool resetAtTitleScreen = true;
    Look day;
    Look night;  // every material names the same numbers as its day one
  };

  // A flat sprite of the scenery: the fog bank, the moon and stars, a night light.
  struct Sprite {
    std::string name;
    engine::Vector3 position;
    engine::Vector2 size{1.0f, 1.0f};  // world units, each above 0
    std::string sprite;  // its shape: "" (a plain quad), "disc" or "stars"
  };

  struct Decoration {
    std::string name;
    engine::Vector3 position;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    engine::Color color;
    std::int32_t axis = 1;          // 0 right, 1 up, 2 forward
    float degreesPerFrame = 5.0f;   // 0 or more
    bool counterClockwise = false;
    bool titleScreenOnly = false;   // shown on the title screen only, out of the runs' way
  };

  struct CameraRig {
    engine::Vector3 position;
    float pitch = 10.0f;             // degrees, looking down the road
    float fieldOfView = 60.0f;       // degrees, in play
    float shopFieldOfView = 40.0f;   // degrees, zoomed on the shop
    float zoomSeconds = 0.4f;        // above 0
  };

  struct Ambience {
    Zoning zoning;
    float fogStart = 30.0f;  // world units from the camera, below fogEnd
    float fogEnd = 150.0f;
    Sprite fogBank;                   // coloured as the day fog
    std::vector<Sprite> nightSprites;  // seen only at night, fading in and out
    std::vector<Sprite> nightLights;   // switched on at the end of a change to night
    std::vector<Decoration> decorations;
    CameraRig camera;
  };

  // The clips, synthesized at load, and which of them the scene plays when. The clips live on the
  // heap, so the handles below, the scoring rows' and the weapon models' stay valid when moved.
  struct Sounds {
    using Clip = engine::Ref<const engine::AudioClip>;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;  // every effect, then every music track
    // The sound map.
    Clip successfulStrike, perfectStrike, missedStrike, playerHit, comboBreak, upgrade, buy, click, cancel;
    std::vector<Clip> enemyLightHits;  // at least one each
    std::vector<Clip> enemyHeavyHits;
    float effectsVolume = 1.0f;  // of the effect output: the headroom of everything the map plays
    float panHalfWidth = 3.0f;   // metres from the road's middle that a landing is heard fully on one side
    // The player's footsteps: a looping clip on its own output.
    Clip footsteps;
    float footstepsVolume = 1.0f;
    // The crossfading music: the title track on the first output, the stages in step on two.
    Clip titleMusic, firstStageMusic, secondStageMusic;
    float musicVolume = 0.5f;                 // full volume of the heard track
    std::int32_t crossfadeAtMultiplier = 5;  // multiplier whole part that brings the second stage in
    float crossfadeSpeed = 1.0f;             // crossfade progress per second of game time

    Clip Find(const std::string& name) const;  // empty when no clip has that name
  };

  // One enemy of a level: a kind's body, look and score, placed by its offset from the sequence's
  // origin, walking down the road at the speed its movement gives for the current level index.
  struct LevelEnemy {
    std::size_t enemyKind = 0;  // index into enemyKinds
    engine::Vector3 offset;
    engine::AnimationCurve speedByLevel;  // level index -> world units per second, above the road's
  };

  struct Level {
    std::string name;  // unique
    std::vector<LevelEnemy> enemies;  // at least one: an empty level would be cleared as it starts
  };

  // Played by the LevelManager: A starts the first level in a run, a cleared level (or Z) moves on;
  // after the last level the last `loop` levels repeat.
  struct Levels {
    engine::Vector3 origin;    // where every level's clone stands, beyond the hit zone
    std::int32_t loop = 1;     // 1 to the number of levels
    std::vector<Level> levels;  // at least one
  };

  // The drawn models (models.json). A part is a joint placed in its parent's axes, with an optional
  // primitive shape centred and sized from the joint, and an optional swing of the model's cycle.
  struct Models {
    struct Swing {
      engine::Vector3 axis{1.0f, 0.0f, 0.0f};  // unit length
      float degrees = 0.0f;                    // either way from the rest
      float phase = 0.0f;                      // in cycles: 0.5 swings opposite
    };
    struct Shape {
      engine::PrimitiveMesh mesh = engine::PrimitiveMesh::CUBE;
      engine::Vector3 centre;
      engine::Vector3 size{1.0f, 1.0f, 1.0f};
      std::size_t look = 0;  // index into looks
    };
    struct Part {
      std::string name;  // unique in its model
      engine::Vector3 at;
      engine::Vector3 rest;  // Euler degrees of the joint's rest pose
      std::vector<Shape> shapes;
      bool swings = false;
      Swing swing;
      std::vector<Part> parts;
    };
    struct Key {
      float time = 0.0f;
      float degrees = 0.0f;
    };
    struct EnemyLook {
      float cyclesPerSecond = 2.0f;
      // Per limb of the kind, in its order: the mesh drawn for the limb's box, and its walk swing
      // about the limb's top (degrees 0: none).
      std::vector<engine::PrimitiveMesh> meshes;
      std::vector<Swing> swings;
    };
    struct Weapon {
      std::vector<Shape> shapes;  // from the hand, the blade along +y; look WEAPON_LOOK: the model's colour
    };
    static constexpr std::size_t WEAPON_LOOK = static_cast<std::size_t>(-1);

    std::vector<std::pair<std::string, engine::Color>> looks;  // named colours, names unique
    std::size_t cloakLook = 0;  // the look the equipped cloak recolours
    std::vector<Part> character;  // the roots, from the character's foot point, facing +z
    float runCyclesPerSecond = 1.5f;
    std::string hand;         // the part the weapon is held by
    std::string strikeJoint;  // the part the strike's keys turn
    engine::Vector3 strikeAxis{1.0f, 0.0f, 0.0f};
    std::vector<Key> strikeKeys;  // over the strike's normalized time, ascending
    float trailLength = 1.0f;     // from the hand along the blade, where the swing's trail is drawn
    engine::Color trailColor;
    std::vector<EnemyLook> enemies;  // one per enemy kind, in their order
    std::vector<Weapon> weapons;     // one per weapon model, in their order
    engine::Color shadowColor;       // at the middle of the blob
    std::vector<Shape> pedestal;     // the title's emblem stands on it
    std::string emblem;              // the decoration drawn as the pedestal and the equipped weapon
    engine::Vector3 emblemWeaponAt;  // the weapon's hand on the pedestal
    engine::Vector3 emblemWeaponTurn;  // Euler degrees
    float emblemWeaponScale = 1.0f;
    std::string cloakCategory;       // the shop category whose equipped item's colour the cloak takes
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
  Screens screens;
  Ambience ambience;
  Sounds sounds;
  Levels levels;
  std::vector<engine::SpriteShapes::Sprite> sprites;  // the UI images' pictures, keys unique
  Models models;
  std::vector<std::unique_ptr<engine::Material>> modelLooks;  // one per Models::looks, in order
  // The model templates the catalogue's weapon models point at (WeaponModelData::m_weaponModel).
  std::vector<std::unique_ptr<engine::Template>> weaponModelTemplates;
};

}  // namespace app
