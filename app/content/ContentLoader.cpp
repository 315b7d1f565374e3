#include "app/content/ContentLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/content/ContentOverride.h"
#include "app/content/Looks.h"
#include "app/content/ModelsLoader.h"
#include "app/content/SoundsLoader.h"
#include "engine/data/DataDocument.h"
#include "app/content/ScreenLoader.h"
#include "engine/data/DataError.h"
#include "engine/data/DataFaults.h"
#include "engine/data/DataField.h"
#include "engine/data/UniqueKeys.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameTags.h"
#include "app/content/CatalogueLoader.h"
#include "game/progression/WeaponModelData.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Field = engine::DataField;

// A number in an error as the designer would write it: 0.5, 12, not 0.500000.
std::string Number(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Counts are bounded by what the game can make of them at start (every pooled copy is built before
// the title screen shows) and by what keeps a run finite (health).
constexpr std::int32_t MAX_POOL_SIZE = 256;
constexpr std::int32_t MAX_PARTICLES = 1024;
constexpr std::int32_t MAX_BASE_HEALTH = 99;
constexpr std::int32_t MAX_BRACKET_SIZE = 10000;
// Every other number is bounded by what keeps the scene one a player can see and play: the world
// within a kilometre of the player, screens within a few of their 1080 x 1920 reference size.
constexpr float MAX_DISTANCE = 1000.0f;       // world units (metres): positions, offsets, sizes
constexpr float MAX_SCENERY_DISTANCE = 10000.0f;  // the sky's sprites stand far beyond the road
constexpr float MAX_SHARE = 10.0f;            // a shape's position and scale, in shares of its owner's size
constexpr float MAX_LIMB_SIZE = 10.0f;        // half sizes of a broken-apart piece
constexpr float MAX_MASS = 1000.0f;           // kilograms of a piece
constexpr float MAX_FORCE = 1000.0f;          // impulse scale of a broken-apart piece
constexpr float MAX_SECONDS = 3600.0f;        // durations, curve times
constexpr float MAX_EFFECT_SECONDS = 60.0f;   // lifetimes of particles and pieces, zoom and invincibility
constexpr float MAX_PARTICLE_SPEED = 100.0f;  // world units per second
constexpr float MAX_KILL_SCORE = 1000.0f;     // points of a kill, before the multiplier
constexpr float MAX_MULTIPLIER = 100.0f;
constexpr std::int32_t MAX_COMBO_THRESHOLD = 1000000;
constexpr float MAX_SPAWN_WEIGHT = 1000.0f;
constexpr float MAX_LOOK_NUMBER = 100.0f;     // a material's named numbers (exposure, glossiness)
constexpr float MAX_DEGREES = 360.0f;
// An enemy moves this far in a physics step (0.02 s) at the top speed: well below the depth of the
// player's trigger, so that no enemy steps through the player and every run ends. 60 crosses the
// deepest hit zone of the shipped data in a tenth of a second: still a strike a player can make.
constexpr float MAX_ENEMY_SPEED = 60.0f;      // world units per second
constexpr float PHYSICS_STEP = 0.02f;         // seconds of game time
// A level sequence is a designer's hand-made waves: a few dozen levels of a few dozen enemies each.
constexpr std::size_t MAX_LEVELS = 256;
constexpr std::size_t MAX_LEVEL_ENEMIES = 256;
constexpr std::size_t MAX_LEVEL_MOVEMENTS = 64;

std::int32_t Between(const Field& field, std::int32_t minimum, std::int32_t maximum) {
  return field.Int32(minimum, maximum);
}

float NotNegative(const Field& field, float maximum) { return field.Float(0.0f, maximum); }

engine::Vector3 PositiveSize(const Field& field, float maximum) {
  const engine::Vector3 size = field.ToVector3(maximum);
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) field.Fail("every size must be above 0");
  return size;
}

// A [min, max] pair of numbers, both 0 to maximum, min not above max.
std::pair<float, float> ReadRange(const Field& field, float maximum) {
  if (!field.Json().is_array() || field.Json().size() != 2) field.Fail("must be a range: a list of 2 numbers [min, max]");
  const std::vector<Field> ends = field.Elements();
  const float low = NotNegative(ends[0], maximum);
  const float high = NotNegative(ends[1], maximum);
  if (low > high) field.Fail("the minimum " + Number(low) + " is above the maximum " + Number(high));
  return {low, high};
}

// A name or key that must not repeat within its list: `what` names it in the error.
std::string ReadUniqueName(const Field& field, engine::UniqueKeys& claimed, const std::string& what) {
  std::string name = field.Text();
  if (name.empty()) field.Fail("a " + what + " needs a name");
  claimed.Claim("\"" + name + "\"", field, what);
  return name;
}

enum class CurveValues { NOT_NEGATIVE, POSITIVE };

// Keys {"time", "value", "tangent" (optional: "smooth", the default, or "linear")}, times ascending,
// values at most `maximum`.
engine::AnimationCurve ReadCurve(const Field& field, CurveValues values, float maximum) {
  const std::vector<Field> keys = field.Elements();
  if (keys.empty()) field.Fail("a curve needs at least one key");
  std::vector<engine::AnimationCurve::Key> read;
  for (const Field& keyField : keys) {
    engine::AnimationCurve::Key key;
    const Field time = keyField["time"];
    key.time = NotNegative(time, MAX_SECONDS);
    if (!read.empty() && !(key.time > read.back().time)) {
      time.Fail("key times must be ascending: " + Number(key.time) + " follows " + Number(read.back().time));
    }
    const Field value = keyField["value"];
    key.value = values == CurveValues::POSITIVE ? value.PositiveFloat(maximum) : NotNegative(value, maximum);
    key.mode = engine::AnimationCurve::TangentMode::SMOOTH;
    if (keyField.Has("tangent")) {
      const Field tangent = keyField["tangent"];
      const std::string mode = tangent.Text();
      if (mode == "linear") {
        key.mode = engine::AnimationCurve::TangentMode::LINEAR;
      } else if (mode != "smooth") {
        tangent.Fail("unknown tangent \"" + mode + "\" (expected \"smooth\" or \"linear\")");
      }
    }
    read.push_back(key);
  }
  return engine::AnimationCurve(std::move(read));
}

// {"position": [x, y, z], "scale": [x, y, z]}: shares of the owner's size, the scale's above 0.
Content::Shape ReadShape(const Field& field) {
  Content::Shape shape;
  shape.position = field["position"].ToVector3(MAX_SHARE);
  shape.scale = PositiveSize(field["scale"], MAX_SHARE);
  return shape;
}

// {"particles": count, "lifetime": seconds}
Content::Burst ReadBurst(const Field& field) {
  Content::Burst burst;
  burst.particles = Between(field["particles"], 1, MAX_PARTICLES);
  burst.lifetime = field["lifetime"].PositiveFloat(MAX_EFFECT_SECONDS);
  if (field.Has("speed")) burst.speed = field["speed"].PositiveFloat(MAX_PARTICLE_SPEED);
  if (field.Has("size")) burst.size = field["size"].PositiveFloat(MAX_LIMB_SIZE);
  if (field.Has("color")) burst.color = field["color"].ToColor();
  return burst;
}

Content::Limb ReadLimb(const Field& field, engine::UniqueKeys& names) {
  Content::Limb limb;
  limb.name = ReadUniqueName(field["name"], names, "limb");
  limb.offset = field["offset"].ToVector3(MAX_LIMB_SIZE);
  limb.halfSize = PositiveSize(field["halfSize"], MAX_LIMB_SIZE);
  limb.mass = field["mass"].PositiveFloat(MAX_MASS);
  limb.heavy = field["heavy"].Bool();
  // A limb that starts below the foot point starts inside the ground and is thrown out of it.
  if (limb.offset.y - limb.halfSize.y < 0.0f) field["offset"].Fail("the limb reaches below the foot point");
  return limb;
}

std::vector<Content::Limb> ReadLimbs(const Field& field) {
  std::vector<Content::Limb> limbs;
  engine::UniqueKeys names;
  for (const Field& limbField : field.Elements()) {
    limbs.push_back(ReadLimb(limbField, names));
  }
  if (limbs.empty()) field.Fail("a broken-apart copy needs at least one limb");
  return limbs;
}

void ReadEnemies(const Field& root, Content& content) {
  const Field kinds = root["kinds"];
  engine::UniqueKeys names;
  for (const Field& kindField : kinds.Elements()) {
    Content::EnemyKind kind;
    kind.name = ReadUniqueName(kindField["name"], names, "enemy kind");
    kind.speed = kindField["speed"].PositiveFloat(MAX_ENEMY_SPEED);
    kind.score = NotNegative(kindField["score"], MAX_KILL_SCORE);
    kind.color = kindField["color"].ToColor();
    kind.body = PositiveSize(kindField["body"], MAX_LIMB_SIZE);
    kind.poolSize = Between(kindField["poolSize"], 1, MAX_POOL_SIZE);
    kind.brokenApartPoolSize = Between(kindField["brokenApartPoolSize"], 1, MAX_POOL_SIZE);
    kind.limbs = ReadLimbs(kindField["limbs"]);
    content.enemyKinds.push_back(std::move(kind));
  }
  if (content.enemyKinds.empty()) kinds.Fail("at least one enemy kind is needed");

  const Field brokenApart = root["brokenApart"];
  content.brokenApart.lifetime = brokenApart["lifetime"].PositiveFloat(MAX_EFFECT_SECONDS);
  content.brokenApart.direction = brokenApart["direction"].ToVector3(MAX_FORCE);
  std::tie(content.brokenApart.minSpeedForce, content.brokenApart.maxSpeedForce) =
      ReadRange(brokenApart["speedForce"], MAX_FORCE);
  std::tie(content.brokenApart.minRotationForce, content.brokenApart.maxRotationForce) =
      ReadRange(brokenApart["rotationForce"], MAX_FORCE);

  const Field player = root["player"];
  content.playerBrokenApart.poolSize = Between(player["poolSize"], 1, MAX_POOL_SIZE);
  content.playerBrokenApart.limbs = ReadLimbs(player["limbs"]);
}

void ReadPlayerAndWeapon(const Field& root, Content& content) {
  const Field player = root["player"];
  content.player.baseHealth = Between(player["baseHealth"], 1, MAX_BASE_HEALTH);
  content.player.invincibilityTime = NotNegative(player["invincibilityTime"], MAX_EFFECT_SECONDS);
  const Field trigger = player["trigger"];
  content.player.trigger = PositiveSize(trigger, MAX_LIMB_SIZE);
  // The fastest enemy must not step through the trigger in one physics step, or it never hits.
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    if (!(kind.speed * PHYSICS_STEP < content.player.trigger.z + kind.body.z)) {
      trigger.Fail("is too shallow: " + kind.name + " (" + ContentLoader::ENEMIES_FILENAME + ") moves " +
                   Number(kind.speed * PHYSICS_STEP) + " in a physics step, past its depth and the kind's body");
    }
  }
  content.player.color = player["color"].ToColor();
  const Field strikeEffects = player["strikeEffects"];
  content.player.slashFx = ReadBurst(strikeEffects["slash"]);
  content.player.perfectSlashFx = ReadBurst(strikeEffects["perfectSlash"]);
  content.player.missFx = ReadBurst(strikeEffects["miss"]);
  content.player.strikeEffectsAt = strikeEffects["fromHand"].ToVector3(MAX_LIMB_SIZE);

  const Field weapon = root["weapon"];
  content.weapon.distance = weapon["distance"].PositiveFloat(MAX_DISTANCE);
  content.weapon.hand = weapon["hand"].ToVector3(MAX_LIMB_SIZE);
  content.weapon.hitZone = PositiveSize(weapon["hitZone"], MAX_DISTANCE);
  const Field perfect = weapon["perfectZone"];
  content.weapon.perfectZone = PositiveSize(perfect, MAX_DISTANCE);
  content.weapon.hitZoneColor = weapon["hitZoneColor"].ToColor();
  content.weapon.perfectZoneColor = weapon["perfectZoneColor"].ToColor();
  // The perfect zone's mark lies on the hit zone's: both fit in the zone's height.
  const Field mark = weapon["markThickness"];
  content.weapon.markThickness = mark.PositiveFloat(0.5f);  // a share of the zone's height
  const engine::Vector3& outer = content.weapon.hitZone;
  const engine::Vector3& inner = content.weapon.perfectZone;
  if (inner.x > outer.x || inner.y > outer.y || inner.z > outer.z) {
    perfect.Fail("the perfect zone must fit inside the hit zone (" + Number(outer.x) + " x " + Number(outer.y) + " x " +
                 Number(outer.z) + ")");
  }
}

// Each model key of the catalogue names a weapon model; its template is made here, once.
void ReadWeaponModels(const Field& root, const std::string& catalogueFile, Content& content) {
  engine::UniqueKeys keys;
  for (const Field& modelField : root["weaponModels"].Elements()) {
    Content::WeaponModel model;
    model.key = ReadUniqueName(modelField["key"], keys, "weapon model");
    model.length = modelField["length"].PositiveFloat(MAX_LIMB_SIZE);
    model.color = modelField["color"].ToColor();
    model.material = std::make_shared<engine::Material>(model.key);
    model.material->SetMainColor(model.color);
    model.drawn = std::make_shared<std::vector<Content::WeaponModel::DrawnShape>>();
    content.weaponModels.push_back(std::move(model));
  }
  // Each template draws the shapes models.json gives its model, read later (before any scene).
  for (const Content::WeaponModel& look : content.weaponModels) {
    content.weaponModelTemplates.push_back(
        std::make_unique<engine::Template>(look.key, [drawn = look.drawn](engine::SceneObject& root) {
          // The tag tells the limbs of broken-apart copies that touching the weapon is no landing.
          root.SetTag(game::GameTags::WEAPON_TAG);
          int index = 0;
          for (const Content::WeaponModel::DrawnShape& shape : *drawn) {
            Looks::AddShape(root, "Shape" + std::to_string(index++), shape.mesh, shape.material, shape.centre, shape.size);
          }
        }));
  }

  auto& categories = content.catalogue.m_shopData->m_shopCategories;
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (std::size_t i = 0; i < categories[c].m_content.size(); ++i) {
      game::BuyableObjectData& item = *categories[c].m_content[i];
      if (typeid(item) != typeid(game::WeaponModelData)) continue;
      auto& model = static_cast<game::WeaponModelData&>(item);
      const auto look = std::find_if(content.weaponModels.begin(), content.weaponModels.end(),
                                     [&model](const Content::WeaponModel& m) { return m.key == model.m_weaponModelKey; });
      if (look == content.weaponModels.end()) {
        throw engine::DataError(catalogueFile,
                                "/shop/categories/" + std::to_string(c) + "/items/" + std::to_string(i) + "/weaponModel",
                                "no weapon model \"" + model.m_weaponModelKey + "\" in " +
                                    ContentLoader::WORLD_FILENAME + " /weaponModels");
      }
      model.m_weaponModel = content.weaponModelTemplates[static_cast<std::size_t>(look - content.weaponModels.begin())].get();
      if (!model.m_weaponShopSFXKey.empty()) {
        model.m_weaponShopSFX = content.sounds.Find(model.m_weaponShopSFXKey);
        if (!model.m_weaponShopSFX) {
          throw engine::DataError(catalogueFile,
                                  "/shop/categories/" + std::to_string(c) + "/items/" + std::to_string(i) + "/weaponShopSFX",
                                  "no sound \"" + model.m_weaponShopSFXKey + "\" in " + SoundsLoader::SOUNDS_FILENAME +
                                      " (its effects and tracks)");
        }
      }
      if (!content.defaultWeaponModel && model.IsFree()) content.defaultWeaponModel = &model;
    }
  }
  if (!content.defaultWeaponModel) {
    throw engine::DataError(catalogueFile, "/shop/categories",
                            "no free weapon model: the weapon needs one to hold before the save is read");
  }
}

void ReadRoad(const Field& root, Content& content) {
  const Field hitEffect = root["hitEffect"];
  content.hitEffect.poolSize = Between(hitEffect["poolSize"], 1, MAX_POOL_SIZE);
  static_cast<Content::Burst&>(content.hitEffect) = ReadBurst(hitEffect);

  const Field road = root["road"];
  Content::Road& out = content.road;
  const Field speed = road["speed"];
  out.speed = speed.PositiveFloat(MAX_ENEMY_SPEED);
  // Enemies walk towards the player over the ground only if they outrun the road carrying them back.
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    if (!(kind.speed > out.speed)) {
      speed.Fail("must be below every enemy kind's speed (" + kind.name + " moves at " + Number(kind.speed) + " in " +
                 ContentLoader::ENEMIES_FILENAME + "), or that kind drifts away from the player over the ground");
    }
  }
  out.partLength = road["partLength"].PositiveFloat(MAX_DISTANCE);
  out.firstPartZ = road["firstPartZ"].Float(-MAX_DISTANCE, MAX_DISTANCE);
  const Field recycle = road["recycleBelowZ"];
  out.recycleBelowZ = recycle.Float(-MAX_DISTANCE, MAX_DISTANCE);
  if (!(out.recycleBelowZ < out.firstPartZ)) recycle.Fail("must be below firstPartZ, or the road is recycled at once");
  out.width = road["width"].PositiveFloat(MAX_DISTANCE);
  const Field path = road["pathWidth"];
  out.pathWidth = path.PositiveFloat(MAX_DISTANCE);
  if (out.pathWidth > out.width) path.Fail("must be at most the width (" + Number(out.width) + ")");
  out.surfaceThickness = road["surfaceThickness"].PositiveFloat(MAX_LIMB_SIZE);
  out.landWidth = road["landWidth"].PositiveFloat(MAX_DISTANCE);
  out.landThickness = road["landThickness"].PositiveFloat(MAX_LIMB_SIZE);
  out.trunk = ReadShape(road["trunk"]);
  out.crown = ReadShape(road["crown"]);
  const Field parts = road["parts"];
  for (const Field& partField : parts.Elements()) {
    std::vector<Content::Tree> trees;
    for (const Field& treeField : partField["trees"].Elements()) {
      Content::Tree tree;
      tree.x = treeField["x"].Float(-MAX_DISTANCE, MAX_DISTANCE);
      const Field z = treeField["z"];
      tree.z = NotNegative(z, MAX_DISTANCE);
      if (!(tree.z < out.partLength)) z.Fail("must lie within the part's length (" + Number(out.partLength) + ")");
      tree.height = treeField["height"].PositiveFloat(MAX_DISTANCE);
      trees.push_back(tree);
    }
    out.parts.push_back(std::move(trees));
  }
  if (out.parts.size() < 2) parts.Fail("a ring of road needs at least two parts");
}

// {"color": [r, g, b, a], "numbers": {"name": value, ...}}; numbers may be left out.
Content::MaterialLook ReadMaterialLook(const Field& field) {
  Content::MaterialLook look;
  look.color = field["color"].ToColor();
  if (field.Has("numbers")) {
    const Field numbers = field["numbers"];
    if (!numbers.Json().is_object()) numbers.Fail("must be an object of named numbers");
    for (const auto& [name, value] : numbers.Json().items()) {
      look.numbers.emplace_back(
          name, Field(value, Field::ChildPath(numbers.Path(), name), numbers.File()).Float(-MAX_LOOK_NUMBER, MAX_LOOK_NUMBER));
    }
  }
  return look;
}

Content::Look ReadLook(const Field& field) {
  Content::Look look;
  look.fog = field["fog"].ToColor();
  for (std::size_t slot = 0; slot < Content::ZONING_SLOT_COUNT; ++slot) {
    look.slots[slot] = ReadMaterialLook(field[Content::ZONING_SLOTS[slot]]);
  }
  return look;
}

// Blending needs the same numbers on both sides: one missing would jump at the end of a change.
void CheckSameNumbers(const Field& nightField, const Content::Look& day, const Content::Look& night) {
  for (std::size_t slot = 0; slot < Content::ZONING_SLOT_COUNT; ++slot) {
    auto dayNames = day.slots[slot].numbers;
    auto nightNames = night.slots[slot].numbers;
    const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(dayNames.begin(), dayNames.end(), byName);
    std::sort(nightNames.begin(), nightNames.end(), byName);
    const bool same = std::equal(dayNames.begin(), dayNames.end(), nightNames.begin(), nightNames.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!same) {
      std::string names;
      for (const auto& number : dayNames) names += (names.empty() ? "" : ", ") + number.first;
      nightField[Content::ZONING_SLOTS[slot]].Fail("must name the same numbers as the day look (" +
                                                   (names.empty() ? std::string("none") : names) + ")");
    }
  }
}

Content::Sprite ReadSprite(const Field& field, engine::UniqueKeys& names, const std::string& what) {
  Content::Sprite sprite;
  sprite.name = ReadUniqueName(field["name"], names, what);
  sprite.position = field["position"].ToVector3(MAX_SCENERY_DISTANCE);
  const Field size = field["size"];
  if (!size.Json().is_array() || size.Json().size() != 2) size.Fail("must be a size: a list of 2 numbers [width, height]");
  const std::vector<Field> sides = size.Elements();
  sprite.size = {sides[0].PositiveFloat(MAX_SCENERY_DISTANCE), sides[1].PositiveFloat(MAX_SCENERY_DISTANCE)};
  if (field.Has("sprite")) {
    const Field shape = field["sprite"];
    sprite.sprite = shape.Text();
    if (sprite.sprite != engine::SpriteRenderer::DISC_SPRITE && sprite.sprite != engine::SpriteRenderer::STARFIELD_SPRITE) {
      shape.Fail(std::string("must be \"") + engine::SpriteRenderer::DISC_SPRITE + "\" or \"" +
                 engine::SpriteRenderer::STARFIELD_SPRITE + "\" (or left out for a plain quad)");
    }
  }
  return sprite;
}

void ReadAmbience(const Field& root, Content& content) {
  Content::Ambience& out = content.ambience;
  const Field zoning = root["zoning"];
  out.zoning.transitionDuration = zoning["transitionDuration"].PositiveFloat(MAX_SECONDS);
  const Field duration = zoning["zoningDuration"];
  out.zoning.zoningDuration = duration.PositiveFloat(MAX_SECONDS);
  // Two changes at once would share one blend position and end wrongly.
  if (!(out.zoning.zoningDuration > out.zoning.transitionDuration)) {
    duration.Fail("must be longer than transitionDuration (" + Number(out.zoning.transitionDuration) + ")");
  }
  out.zoning.looping = zoning["looping"].Bool();
  out.zoning.resetAtTitleScreen = zoning["resetAtTitleScreen"].Bool();
  out.zoning.day = ReadLook(zoning["day"]);
  out.zoning.night = ReadLook(zoning["night"]);
  CheckSameNumbers(zoning["night"], out.zoning.day, out.zoning.night);

  const Field fog = root["fog"];
  out.fogStart = NotNegative(fog["start"], MAX_SCENERY_DISTANCE);
  const Field end = fog["end"];
  out.fogEnd = end.PositiveFloat(MAX_SCENERY_DISTANCE);
  if (!(out.fogEnd > out.fogStart)) end.Fail("must lie beyond start (" + Number(out.fogStart) + ")");

  engine::UniqueKeys names;
  out.fogBank = ReadSprite(root["fogBank"], names, "scenery object");
  for (const Field& sprite : root["nightSprites"].Elements()) {
    out.nightSprites.push_back(ReadSprite(sprite, names, "scenery object"));
  }
  for (const Field& light : root["nightLights"].Elements()) {
    out.nightLights.push_back(ReadSprite(light, names, "scenery object"));
  }
  for (const Field& field : root["decorations"].Elements()) {
    Content::Decoration decoration;
    decoration.name = ReadUniqueName(field["name"], names, "scenery object");
    decoration.position = field["position"].ToVector3(MAX_SCENERY_DISTANCE);
    decoration.size = PositiveSize(field["size"], MAX_SCENERY_DISTANCE);
    decoration.color = field["color"].ToColor();
    const Field axis = field["axis"];
    const std::string axisName = axis.Text();
    if (axisName == "right") {
      decoration.axis = 0;
    } else if (axisName == "up") {
      decoration.axis = 1;
    } else if (axisName == "forward") {
      decoration.axis = 2;
    } else {
      axis.Fail("unknown axis \"" + axisName + "\" (expected \"right\", \"up\" or \"forward\")");
    }
    decoration.degreesPerFrame = NotNegative(field["degreesPerFrame"], MAX_DEGREES);
    if (field.Has("titleScreenOnly")) decoration.titleScreenOnly = field["titleScreenOnly"].Bool();
    decoration.counterClockwise = field["counterClockwise"].Bool();
    out.decorations.push_back(std::move(decoration));
  }

  const Field camera = root["camera"];
  out.camera.position = camera["position"].ToVector3(MAX_DISTANCE);
  out.camera.pitch = camera["pitch"].Float(-90.0f, 90.0f);
  // Degrees: a view of 180 or more has no perspective.
  out.camera.fieldOfView = camera["fieldOfView"].PositiveFloat(170.0f);
  out.camera.shopFieldOfView = camera["shopFieldOfView"].PositiveFloat(170.0f);
  out.camera.zoomSeconds = camera["zoomSeconds"].PositiveFloat(MAX_EFFECT_SECONDS);
}

// The enemy kind a field names, by its name; the error lists the known kinds.
std::size_t FindEnemyKind(const Field& field, const Content& content) {
  const std::string kindName = field.Text();
  const auto kind = std::find_if(content.enemyKinds.begin(), content.enemyKinds.end(),
                                 [&kindName](const Content::EnemyKind& k) { return k.name == kindName; });
  if (kind == content.enemyKinds.end()) {
    std::string known;
    for (const Content::EnemyKind& k : content.enemyKinds) known += (known.empty() ? "" : ", ") + k.name;
    field.Fail("unknown enemy kind \"" + kindName + "\" (" + ContentLoader::ENEMIES_FILENAME + " has " + known + ")");
  }
  return static_cast<std::size_t>(kind - content.enemyKinds.begin());
}

// An enemy walks straight down the road at its x: its box must cross the character's box, or it
// walks past without ever costing health, and lie across the hit zone's width, or a strike at it
// finds nothing. Strictly: boxes that only touch do not meet.
void CheckLane(const Field& position, float x, const Content::EnemyKind& kind, const Content& content) {
  const float halfBody = kind.body.x * 0.5f;
  const float toCharacter = content.player.trigger.x * 0.5f + halfBody;
  if (!(std::fabs(x) < toCharacter)) {
    position.Fail("x " + Number(x) + " is off the character's path: a " + kind.name + " there walks past the character's box (" +
                  Number(content.player.trigger.x) + " wide in " + ContentLoader::WORLD_FILENAME +
                  ") without touching it; keep |x| below " + Number(toCharacter));
  }
  const float halfZone = content.weapon.hitZone.x * 0.5f;
  if (!(std::fabs(x) + halfBody <= halfZone)) {
    position.Fail("x " + Number(x) + " puts a " + kind.name + " partly outside the hit zone (" + Number(content.weapon.hitZone.x) +
                  " wide in " + ContentLoader::WORLD_FILENAME + "); keep |x| at most " + Number(halfZone - halfBody));
  }
}

// A list of at most `maximum` elements: a file that asks for millions is refused before anything is built.
std::vector<Field> BoundedElements(const Field& field, std::size_t minimum, std::size_t maximum, const std::string& what) {
  std::vector<Field> elements = field.Elements();
  if (elements.size() < minimum || elements.size() > maximum) {
    field.Fail("must hold between " + std::to_string(minimum) + " and " + std::to_string(maximum) + " " + what);
  }
  return elements;
}

void ReadSpawning(const Field& root, Content& content) {
  const Field points = root["spawnPoints"];
  engine::UniqueKeys names;
  for (const Field& pointField : points.Elements()) {
    Content::SpawnPoint point;
    point.name = ReadUniqueName(pointField["name"], names, "spawn point");
    const Field position = pointField["position"];
    point.position = position.ToVector3(MAX_DISTANCE);
    // Enemies walk towards decreasing z: one that starts inside the zones can hardly be struck.
    if (!(point.position.z > content.weapon.distance + content.weapon.hitZone.z * 0.5f)) {
      position.Fail("must stand beyond the hit zone, farther than z " +
                    Number(content.weapon.distance + content.weapon.hitZone.z * 0.5f));
    }
    point.enemyKind = FindEnemyKind(pointField["enemy"], content);
    CheckLane(position, point.position.x, content.enemyKinds[point.enemyKind], content);
    point.spawnRate = ReadCurve(pointField["spawnRate"], CurveValues::NOT_NEGATIVE, MAX_SPAWN_WEIGHT);
    point.timeBetweenSpawns = ReadCurve(pointField["timeBetweenSpawns"], CurveValues::POSITIVE, MAX_SECONDS);
    content.spawning.spawnPoints.push_back(std::move(point));
  }
  const std::int32_t count = static_cast<std::int32_t>(content.spawning.spawnPoints.size());
  if (count == 0) points.Fail("at least one spawn point is needed");

  const Field brackets = root["brackets"];
  content.spawning.minBracketSize = Between(brackets["minSize"], 1, MAX_BRACKET_SIZE - 1);
  content.spawning.maxBracketSize = Between(brackets["maxSize"], content.spawning.minBracketSize + 1, MAX_BRACKET_SIZE);
  const Field cut = brackets["cut"];
  content.spawning.bracketsToCut = cut.Int32(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (content.spawning.bracketsToCut < 0 || content.spawning.bracketsToCut > count) {
    cut.Fail(std::to_string(content.spawning.bracketsToCut) + " is out of range: must lie between 0 and the number of spawn points (" +
             std::to_string(count) + ")");
  }
}

void ReadLevels(const Field& root, Content& content) {
  Content::Levels& out = content.levels;
  if (root.Has("comment")) root["comment"].Text();  // the designer's note: any text
  const Field origin = root["origin"];
  out.origin = origin.ToVector3(MAX_DISTANCE);
  const float reach = content.weapon.distance + content.weapon.hitZone.z * 0.5f;

  // Named speed curves the enemies share: level index -> world units per second.
  struct Movement {
    std::string name;
    engine::AnimationCurve speedByLevel;
  };
  std::vector<Movement> movements;
  engine::UniqueKeys movementNames;
  for (const Field& movementField : BoundedElements(root["movements"], 1, MAX_LEVEL_MOVEMENTS, "movements")) {
    Movement movement;
    movement.name = ReadUniqueName(movementField["name"], movementNames, "movement");
    const Field curve = movementField["speedByLevel"];
    movement.speedByLevel = ReadCurve(curve, CurveValues::POSITIVE, MAX_ENEMY_SPEED);
    // Enemies walk towards the player over the ground only if they outrun the road carrying them back.
    const std::vector<Field> keys = curve.Elements();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!(movement.speedByLevel.Keys()[k].value > content.road.speed)) {
        keys[k]["value"].Fail("must be above the road's speed (" + Number(content.road.speed) + " in " +
                              ContentLoader::WORLD_FILENAME + "), or the enemy drifts away from the player over the ground");
      }
      for (const Content::EnemyKind& kind : content.enemyKinds) {
        if (!(movement.speedByLevel.Keys()[k].value * PHYSICS_STEP < content.player.trigger.z + kind.body.z)) {
          keys[k]["value"].Fail("is too fast: " + kind.name + " would move past the player's trigger (" +
                                ContentLoader::WORLD_FILENAME + ") in one physics step and never hit");
        }
      }
    }
    movements.push_back(std::move(movement));
  }

  engine::UniqueKeys levelNames;
  for (const Field& levelField : BoundedElements(root["levels"], 1, MAX_LEVELS, "levels")) {
    Content::Level level;
    level.name = ReadUniqueName(levelField["name"], levelNames, "level");
    for (const Field& enemyField : BoundedElements(levelField["enemies"], 1, MAX_LEVEL_ENEMIES, "enemies")) {
      Content::LevelEnemy enemy;
      enemy.enemyKind = FindEnemyKind(enemyField["kind"], content);
      const Field offset = enemyField["offset"];
      enemy.offset = offset.ToVector3(MAX_DISTANCE);
      // An enemy that starts inside the zones can hardly be struck.
      if (!(out.origin.z + enemy.offset.z > reach)) {
        offset.Fail("must stand beyond the hit zone: origin z + offset z farther than " + Number(reach));
      }
      CheckLane(offset, out.origin.x + enemy.offset.x, content.enemyKinds[enemy.enemyKind], content);
      const Field movementField = enemyField["movement"];
      const std::string movementName = movementField.Text();
      const auto movement = std::find_if(movements.begin(), movements.end(),
                                         [&movementName](const Movement& m) { return m.name == movementName; });
      if (movement == movements.end()) {
        std::string known;
        for (const Movement& m : movements) known += (known.empty() ? "" : ", ") + m.name;
        movementField.Fail("unknown movement \"" + movementName + "\" (/movements has " + known + ")");
      }
      enemy.speedByLevel = movement->speedByLevel;
      level.enemies.push_back(std::move(enemy));
    }
    out.levels.push_back(std::move(level));
  }
  out.loop = Between(root["loop"], 1, static_cast<std::int32_t>(out.levels.size()));
}

void ReadScoring(const Field& root, Content& content) {
  const Field rows = root["rows"];
  std::int32_t previous = 0;
  for (const Field& rowField : rows.Elements()) {
    game::ScoringTable row;
    row.m_scoreText = rowField["label"].Text();
    const Field threshold = rowField["threshold"];
    row.m_comboThreshold = threshold.Int32(std::numeric_limits<std::int32_t>::min(), MAX_COMBO_THRESHOLD);
    if (content.scoringTable.empty() && row.m_comboThreshold <= 0) {
      threshold.Fail("the first threshold must be above 0");
    } else if (!content.scoringTable.empty() && row.m_comboThreshold <= previous) {
      threshold.Fail("thresholds must be ascending: " + std::to_string(row.m_comboThreshold) + " follows " +
                     std::to_string(previous));
    }
    previous = row.m_comboThreshold;
    row.m_multiplierValue = rowField["multiplier"].PositiveFloat(MAX_MULTIPLIER);
    if (rowField.Has("sound")) {
      const Field sound = rowField["sound"];
      row.m_scoreSFX = content.sounds.Find(sound.Text());
      if (!row.m_scoreSFX) {
        sound.Fail("no sound \"" + sound.Text() + "\" in " + SoundsLoader::SOUNDS_FILENAME + " (its effects and tracks)");
      }
    }
    content.scoringTable.push_back(std::move(row));
  }
  if (content.scoringTable.empty()) rows.Fail("the scoring table needs at least one row");
}

void ReadSettings(const Field& root, Content& content) {
  Content::Settings& settings = content.settings;
  const Field address = root["support"]["address"];
  settings.supportAddress = address.Text();
  const std::size_t at = settings.supportAddress.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == settings.supportAddress.size() ||
      settings.supportAddress.find('@', at + 1) != std::string::npos ||
      settings.supportAddress.find_first_of(" \t\r\n") != std::string::npos) {
    address.Fail("\"" + settings.supportAddress + "\" is not a mail address");
  }
  const Field licence = root["licence"]["url"];
  settings.licenceUrl = licence.Text();
  if (!settings.licenceUrl.empty() && settings.licenceUrl.rfind("https://", 0) != 0 &&
      settings.licenceUrl.rfind("http://", 0) != 0) {
    licence.Fail("must be empty or a web address (http:// or https://)");
  }
  const Field adverts = root["adverts"];
  settings.androidGameId = adverts["androidGameId"].Text();
  settings.iosGameId = adverts["iosGameId"].Text();
  settings.advertTestMode = adverts["testMode"].Bool();
  const Field form = root["save"]["form"];
  const std::string formName = form.Text();
  if (formName == "compressed") {
    settings.compressedSave = true;
  } else if (formName == "plain") {
    settings.compressedSave = false;
  } else {
    form.Fail("unknown save form \"" + formName + "\" (expected \"compressed\" or \"plain\")");
  }
}

// Each shape names its kind by its one key of KINDS, with the values the kind takes.
// A node that names a sprite draws that picture: a key sprites.json lacks would draw a stand-in
// disc where an icon was meant, so it stops the load, at the node that names it.
void CheckNodeSprites(const ScreenNode& node, const Content& content, const std::string& screensFile) {
  if (!node.sprite.empty()) {
    const bool known = std::any_of(content.sprites.begin(), content.sprites.end(),
                                   [&node](const engine::SpriteShapes::Sprite& sprite) { return sprite.key == node.sprite; });
    if (!known) {
      throw engine::DataError(screensFile, node.path + "/sprite",
                              "no sprite \"" + node.sprite + "\" in " + ContentLoader::SPRITES_FILENAME);
    }
  }
  for (const ScreenNode& child : node.children) CheckNodeSprites(child, content, screensFile);
}

void CheckScreenSprites(const Content& content, const std::string& screensFile) {
  for (const auto* sections : {&Screens::ScreenSections(), &Screens::TemplateSections()}) {
    for (const Screens::Section& section : *sections) CheckNodeSprites(content.screens.*section.node, content, screensFile);
  }
}

void ReadSprites(const Field& root, Content& content) {
  using Shape = engine::SpriteShapes::Shape;
  static constexpr std::pair<const char*, Shape::Kind> KINDS[] = {
      {"disc", Shape::Kind::DISC}, {"ring", Shape::Kind::RING}, {"box", Shape::Kind::BOX},
      {"polygon", Shape::Kind::POLYGON}, {"stroke", Shape::Kind::STROKE}};
  if (root.Has("comment")) root["comment"].Text();
  for (const Field& spriteField : root["sprites"].Elements()) {
    engine::SpriteShapes::Sprite sprite;
    const Field key = spriteField["key"];
    sprite.key = key.Text();
    if (sprite.key.empty()) key.Fail("a sprite needs a key");
    for (const engine::SpriteShapes::Sprite& earlier : content.sprites) {
      if (earlier.key == sprite.key) key.Fail("the sprite \"" + sprite.key + "\" is drawn twice");
    }
    for (const Field& shapeField : spriteField["shapes"].Elements()) {
      Shape shape;
      int kinds = 0;
      for (const auto& [name, kind] : KINDS) kinds += shapeField.Has(name) ? 1 : 0;
      if (kinds != 1) shapeField.Fail("a shape is exactly one of disc, ring, box, polygon, stroke");
      for (const auto& [name, kind] : KINDS) {
        if (!shapeField.Has(name)) continue;
        shape.kind = kind;
        const Field values = shapeField[name];
        // Shares of the sprite's square: a little beyond it is cut off, further is a slip.
        for (const Field& value : values.Elements()) shape.values.push_back(value.Float(-1.0f, 2.0f));
        const std::size_t least = engine::SpriteShapes::ValueCount(kind);
        const bool fits = kind == Shape::Kind::POLYGON ? shape.values.size() >= least && shape.values.size() % 2 == 0
                                                       : shape.values.size() == least;
        if (!fits) {
          values.Fail(std::string("a ") + name + (kind == Shape::Kind::POLYGON ? " takes an x and a y for each of three or more corners"
                                                                                : " takes " + std::to_string(least) + " numbers"));
        }
      }
      if (shapeField.Has("cut")) shape.cut = shapeField["cut"].Bool();
      sprite.shapes.push_back(std::move(shape));
    }
    content.sprites.push_back(std::move(sprite));
  }
}

// As the file reading says it of a file that is not there.
engine::DataError Absent(const fs::path& file) {
  return engine::DataError(file.string(), "", std::string("cannot be opened: ") + std::strerror(ENOENT));
}

// Each file's document is asked for when its turn comes, so that a fault is found where the file
// reading has always found it. With `faults` (a check) each file's reading goes on past its fields'
// faults, and a fault a reader raises itself ends only that file's reading. Such a fault in a file
// checked against another with faults (its enemy kinds, its weapon) says that it may follow from those:
// the other file's stand-ins may have caused it.
Content ReadContent(const std::function<const nlohmann::json&(const char*)>& document, const fs::path& contentDir,
                    SoundsLoader::Clips clips, engine::DataFaults* faults = nullptr) {
  const auto fileName = [&contentDir](const char* name) { return (contentDir / name).string(); };
  // Each of the loader's own files, with the ledger of this reading.
  const auto read = [&document, &fileName, faults](const char* name) {
    return engine::DataDocument::Borrow(document(name), fileName(name), faults);
  };
  Content content;
  const char* const catalogueName = CatalogueLoader::CATALOGUE_FILENAME;
  const char* const soundsName = SoundsLoader::SOUNDS_FILENAME;
  const char* const screensName = ScreenLoader::SCREENS_FILENAME;
  struct Step {
    const char* file;                  // the file whose faults the step finds
    std::vector<const char*> needs;    // the files whose content it checks this one against
    std::function<void()> read;
  };
  const Step steps[] = {
      {catalogueName, {}, [&] { content.catalogue = CatalogueLoader::FromDocument(document(catalogueName), fileName(catalogueName), faults); }},
      // The sounds before the files that name them: the scoring rows and the weapon models.
      {soundsName, {}, [&] { content.sounds = SoundsLoader::FromDocument(document(soundsName), fileName(soundsName), clips, faults); }},
      // The world before the spawning: spawn points are checked against the weapon's reach.
      {ContentLoader::ENEMIES_FILENAME, {}, [&] {
         const auto enemies = read(ContentLoader::ENEMIES_FILENAME);
         ReadEnemies(enemies.Root(), content);
         enemies.RejectUnknownKeys();
       }},
      {ContentLoader::WORLD_FILENAME, {ContentLoader::ENEMIES_FILENAME, catalogueName, soundsName}, [&] {
         const auto world = read(ContentLoader::WORLD_FILENAME);
         ReadPlayerAndWeapon(world.Root(), content);
         ReadWeaponModels(world.Root(), fileName(catalogueName), content);
         ReadRoad(world.Root(), content);
         ReadAmbience(world.Root(), content);
         world.RejectUnknownKeys();
       }},
      // The models after the files whose kinds, limbs, weapon models and categories they name.
      {ModelsLoader::MODELS_FILENAME, {ContentLoader::ENEMIES_FILENAME, ContentLoader::WORLD_FILENAME, catalogueName}, [&] {
         const auto models = read(ModelsLoader::MODELS_FILENAME);
         ModelsLoader::Read(models.Root(), content);
         models.RejectUnknownKeys();
       }},
      {ContentLoader::SPAWNING_FILENAME, {ContentLoader::ENEMIES_FILENAME, ContentLoader::WORLD_FILENAME}, [&] {
         const auto spawning = read(ContentLoader::SPAWNING_FILENAME);
         ReadSpawning(spawning.Root(), content);
         spawning.RejectUnknownKeys();
       }},
      {ContentLoader::LEVELS_FILENAME, {ContentLoader::ENEMIES_FILENAME, ContentLoader::WORLD_FILENAME}, [&] {
         const auto levels = read(ContentLoader::LEVELS_FILENAME);
         ReadLevels(levels.Root(), content);
         levels.RejectUnknownKeys();
       }},
      {ContentLoader::SCORING_FILENAME, {soundsName}, [&] {
         const auto scoring = read(ContentLoader::SCORING_FILENAME);
         ReadScoring(scoring.Root(), content);
         scoring.RejectUnknownKeys();
       }},
      {ContentLoader::SETTINGS_FILENAME, {}, [&] {
         const auto settings = read(ContentLoader::SETTINGS_FILENAME);
         ReadSettings(settings.Root(), content);
         settings.RejectUnknownKeys();
       }},
      {screensName, {}, [&] { content.screens = ScreenLoader::FromDocument(document(screensName), fileName(screensName), faults); }},
      {ContentLoader::SPRITES_FILENAME, {}, [&] {
         const auto sprites = read(ContentLoader::SPRITES_FILENAME);
         ReadSprites(sprites.Root(), content);
         sprites.RejectUnknownKeys();
       }},
      {screensName, {ContentLoader::SPRITES_FILENAME}, [&] { CheckScreenSprites(content, fileName(screensName)); }},
  };
  if (!faults) {
    for (const Step& step : steps) step.read();
    return content;
  }
  std::set<std::string> ended;  // files whose reading stopped at a fault
  for (const Step& step : steps) {
    if (ended.count(step.file) != 0) continue;
    std::string faulty;
    for (const char* need : step.needs) {
      if (faults->Any(fileName(need))) faulty += (faulty.empty() ? "" : ", ") + std::string(need);
    }
    try {
      step.read();
    } catch (const engine::DataError& fault) {
      faults->AddEnding(faulty.empty() ? fault
                                       : engine::DataError(fault.File(), fault.Path(),
                                                           fault.Reason() + " (this may follow from the faults of " + faulty +
                                                               ", which it is checked against)"));
      ended.insert(step.file);
    }
  }
  return content;
}

}  // namespace

const std::array<const char*, 11> ContentLoader::FILE_NAMES = {
    CatalogueLoader::CATALOGUE_FILENAME, ENEMIES_FILENAME, SPAWNING_FILENAME,
    LEVELS_FILENAME, SCORING_FILENAME, SETTINGS_FILENAME, WORLD_FILENAME,
    SoundsLoader::SOUNDS_FILENAME, ScreenLoader::SCREENS_FILENAME, SPRITES_FILENAME, ModelsLoader::MODELS_FILENAME};

namespace {
// A fault the readers find in a value the line set names that --set.
engine::DataError NamingTheSet(const engine::DataError& error, const std::vector<ContentOverride>& overrides,
                               const fs::path& contentDir) {
  for (auto override = overrides.rbegin(); override != overrides.rend(); ++override) {
    const std::string named = std::string(ContentOverride::OPTION) + " " + override->Text();
    if (error.File() == (contentDir / override->File()).string() && override->Concerns(error.Path()) &&
        error.Reason().find(named) == std::string::npos) {
      return engine::DataError(error.File(), error.Path(), error.Reason() + " (the value comes from " + named + ")");
    }
  }
  return error;
}

// The folder's documents, read and parsed when the loader asks for each, with the line's overrides.
std::function<const nlohmann::json&(const char*)> FolderDocuments(std::map<std::string, nlohmann::json>& parsed,
                                                                  const fs::path& contentDir,
                                                                  const std::vector<ContentOverride>& overrides) {
  return [&parsed, contentDir, &overrides](const char* name) -> const nlohmann::json& {
    const fs::path file = contentDir / name;
    nlohmann::json& document = parsed[name] = Field::Parse(Field::ReadFile(file), file.string());
    ContentOverride::ApplyAll(overrides, name, document, file.string());
    return document;
  };
}
}  // namespace

Content ContentLoader::Load(const fs::path& contentDir, const std::vector<ContentOverride>& overrides) {
  std::map<std::string, nlohmann::json> parsed;
  try {
    return ReadContent(FolderDocuments(parsed, contentDir, overrides), contentDir, SoundsLoader::Clips::SYNTHESIZED);
  } catch (const engine::DataError& error) {
    throw NamingTheSet(error, overrides, contentDir);
  }
}

namespace {
// The check of the documents `document` gives (parsed into `parsed` as it asks for them).
ContentLoader::Check CheckDocuments(const std::function<const nlohmann::json&(const char*)>& document,
                                    std::map<std::string, nlohmann::json>& parsed, const fs::path& contentDir,
                                    const std::vector<ContentOverride>& overrides) {
  engine::DataFaults faults;
  ContentLoader::Check check;
  ReadContent(document, contentDir, SoundsLoader::Clips::SILENT, &faults);
  for (const engine::DataError& fault : faults.All()) {
    check.faults.push_back(NamingTheSet(fault, overrides, contentDir));
    // The value as the file (or the line) gives it, when the fault names one.
    const auto& names = ContentLoader::FILE_NAMES;
    const auto file = std::find_if(names.begin(), names.end(), [&](const char* name) { return (contentDir / name).string() == fault.File(); });
    std::string value;
    if (file != names.end() && parsed.count(*file) != 0) {
      try {
        value = parsed[*file].at(nlohmann::json::json_pointer(fault.Path())).dump();
      } catch (const nlohmann::json::exception&) {
        // a missing field, or a path past a value: no value to show
      }
    }
    check.values.push_back(std::move(value));
  }
  return check;
}
}  // namespace

ContentLoader::Check ContentLoader::CheckFolder(const fs::path& contentDir, const std::vector<ContentOverride>& overrides) {
  std::map<std::string, nlohmann::json> parsed;
  return CheckDocuments(FolderDocuments(parsed, contentDir, overrides), parsed, contentDir, overrides);
}

ContentLoader::Check ContentLoader::CheckTexts(const Texts& texts, const fs::path& contentDir) {
  std::map<std::string, nlohmann::json> parsed;
  const auto document = [&texts, &parsed, &contentDir](const char* name) -> const nlohmann::json& {
    const auto file = texts.find(name);
    if (file == texts.end()) throw Absent(contentDir / name);
    return parsed[name] = Field::Parse(file->second, (contentDir / name).string());
  };
  return CheckDocuments(document, parsed, contentDir, {});
}

ContentLoader::Texts ContentLoader::ReadFolder(const fs::path& contentDir) {
  Texts texts;
  for (const char* name : FILE_NAMES) texts[name] = Field::ReadFile(contentDir / name);
  return texts;
}

Content ContentLoader::Read(const Texts& texts, const fs::path& contentDir, SoundsLoader::Clips clips) {
  std::map<std::string, nlohmann::json> parsed;
  return ReadContent(
      [&texts, &parsed, &contentDir](const char* name) -> const nlohmann::json& {
        const auto file = texts.find(name);
        if (file == texts.end()) throw Absent(contentDir / name);
        return parsed[name] = Field::Parse(file->second, (contentDir / name).string());
      },
      contentDir, clips);
}

ContentLoader::Document ContentLoader::Parse(std::string_view text, const fs::path& file) {
  Document parsed;
  try {
    parsed.json = Field::Parse(text, file.string());
  } catch (const engine::DataError&) {
    parsed.fault = std::current_exception();
  }
  return parsed;
}

Content ContentLoader::Read(const Documents& documents, const fs::path& contentDir, SoundsLoader::Clips clips) {
  const auto document = [&documents, &contentDir](const char* name) -> const nlohmann::json& {
    const auto file = documents.find(name);
    if (file == documents.end()) throw Absent(contentDir / name);
    if (file->second.fault) std::rethrow_exception(file->second.fault);
    return file->second.json;
  };
  return ReadContent(document, contentDir, clips);
}

}  // namespace app
