/*
 * Turns a folder of JSON files into one Content, checking the values as they are read and stopping
 * at the first fault. The Read functions take a Document's root field and add to the same Content,
 * so later ones lean on what earlier ones left there: weapon models are matched to catalogue
 * items, and spawn points are tested against the enemy kinds and the weapon's reach. The small
 * helpers at the top hold the range checks, and they report through the field itself, so that an
 * error names its place. Load fixes the order in which it all runs.
 */
#include "app/scene/ContentLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/data/DataError.h"
#include "engine/data/DataField.h"
#include "engine/data/UniqueKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameTags.h"
#include "game/progression/CatalogueLoader.h"
#include "game/progression/WeaponModelData.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Field = engine::DataField;

// One parsed file; its fields borrow the document and the file name, so it outlives them.
class Document {
public:
  // The file name is both stored and handed to Parse, so a syntax error and a later bad value name
  // the file in the same way.
  explicit Document(const fs::path& file)
      : m_fileName(file.string()), m_json(Field::Parse(Field::ReadFile(file), m_fileName)) {}
  Field Root() const { return Field(m_json, "", m_fileName); }

private:
  // Must stay declared before m_json: members are initialised in declaration order, and parsing
  // the document already uses the name.
  std::string m_fileName;
  nlohmann::json m_json;
};

// A number in an error as the designer would write it: 0.5, 12, not 0.500000.
std::string Number(float value) {
  std::string text = std::to_string(value);
  // to_string writes six decimals, so the stripping stops at the decimal point at the latest. 10
  // goes from "10.000000" to "10." and then "10", keeping its own zero, while 0.25 goes from
  // "0.250000" to "0.25".
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The minimum itself passes: with a minimum of 1, the value 1 is accepted and 0 fails.
std::int32_t AtLeast(const Field& field, std::int32_t minimum) {
  const std::int32_t value = field.Int32();
  if (value < minimum) field.Fail("must be at least " + std::to_string(minimum));
  return value;
}

// Zero passes here. Values that must be above zero go through PositiveFloat or PositiveSize
// instead.
float NotNegative(const Field& field) {
  const float value = field.Float();
  if (value < 0.0f) field.Fail("cannot be negative");
  return value;
}

engine::Vector3 PositiveSize(const Field& field) {
  const engine::Vector3 size = field.ToVector3();
  // Asked as "not all above zero" rather than "one at or below zero", so that a NaN, for which
  // every comparison is false, fails as well.
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) field.Fail("every size must be above 0");
  return size;
}

// A [min, max] pair of numbers, both 0 or more, min not above max.
std::pair<float, float> ReadRange(const Field& field) {
  // The shape is checked before the elements are taken, because the two indexed reads below rely
  // on there being exactly two. Equal ends are accepted: [3, 3] passes, [4, 3] fails.
  if (!field.Json().is_array() || field.Json().size() != 2) field.Fail("must be a range: a list of 2 numbers [min, max]");
  const std::vector<Field> ends = field.Elements();
  const float low = NotNegative(ends[0]);
  const float high = NotNegative(ends[1]);
  if (low > high) field.Fail("the minimum " + Number(low) + " is above the maximum " + Number(high));
  return {low, high};
}

// A name or key that must not repeat within its list: `what` names it in the error.
std::string ReadUniqueName(const Field& field, engine::UniqueKeys& claimed, const std::string& what) {
  std::string name = field.Text();
  if (name.empty()) field.Fail("a " + what + " needs a name");
  // The name is claimed in quotes, so that is the form in which the set knows it. An empty name
  // has been turned away before this.
  claimed.Claim("\"" + name + "\"", field, what);
  return name;
}

// Which lower bound a curve's values have: NOT_NEGATIVE lets a value be 0, POSITIVE does not.
enum class CurveValues { NOT_NEGATIVE, POSITIVE };

// Keys {"time", "value", "tangent" (optional: "smooth", the default, or "linear")}, times ascending.
engine::AnimationCurve ReadCurve(const Field& field, CurveValues values) {
  const std::vector<Field> keys = field.Elements();
  if (keys.empty()) field.Fail("a curve needs at least one key");
  std::vector<engine::AnimationCurve::Key> read;
  for (const Field& keyField : keys) {
    engine::AnimationCurve::Key key;
    const Field time = keyField["time"];
    key.time = NotNegative(time);
    // The order is strict, so times 0, 5, 5 fail at the third key just as 0, 5, 4 would. The first
    // key has no predecessor and needs only to be 0 or more.
    if (!read.empty() && !(key.time > read.back().time)) {
      time.Fail("key times must be ascending: " + Number(key.time) + " follows " + Number(read.back().time));
    }
    const Field value = keyField["value"];
    key.value = values == CurveValues::POSITIVE ? value.PositiveFloat() : NotNegative(value);
    // Set before the optional field is looked at, so a key without a tangent is smooth. Writing
    // "smooth" out passes the checks below and changes nothing.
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

Content::Limb ReadLimb(const Field& field, engine::UniqueKeys& names) {
  Content::Limb limb;
  limb.name = ReadUniqueName(field["name"], names, "limb");
  limb.offset = field["offset"].ToVector3();
  limb.halfSize = PositiveSize(field["halfSize"]);
  limb.mass = field["mass"].PositiveFloat();
  limb.heavy = field["heavy"].Bool();
  // A limb that starts below the foot point starts inside the ground and is thrown out of it.
  if (limb.offset.y - limb.halfSize.y < 0.0f) field["offset"].Fail("the limb reaches below the foot point");
  return limb;
}

// Starts a new set of names for each call, so a limb name must be unique within one body but may
// come back in another kind or in the player.
std::vector<Content::Limb> ReadLimbs(const Field& field) {
  std::vector<Content::Limb> limbs;
  engine::UniqueKeys names;
  for (const Field& limbField : field.Elements()) {
    limbs.push_back(ReadLimb(limbField, names));
  }
  if (limbs.empty()) field.Fail("a broken-apart copy needs at least one limb");
  return limbs;
}

// Fills the kinds in file order. That order matters later: a spawn point stores its kind as an
// index into this list.
void ReadEnemies(const Field& root, Content& content) {
  const Field kinds = root["kinds"];
  engine::UniqueKeys names;
  for (const Field& kindField : kinds.Elements()) {
    Content::EnemyKind kind;
    kind.name = ReadUniqueName(kindField["name"], names, "enemy kind");
    kind.speed = kindField["speed"].PositiveFloat();
    kind.score = NotNegative(kindField["score"]);
    kind.color = kindField["color"].ToColor();
    kind.body = PositiveSize(kindField["body"]);
    kind.poolSize = AtLeast(kindField["poolSize"], 1);
    kind.brokenApartPoolSize = AtLeast(kindField["brokenApartPoolSize"], 1);
    kind.limbs = ReadLimbs(kindField["limbs"]);
    content.enemyKinds.push_back(std::move(kind));
  }
  // Checked after the loop and reported on the list itself, since an empty list has no element to
  // blame.
  if (content.enemyKinds.empty()) kinds.Fail("at least one enemy kind is needed");

  // One block of settings for broken-apart copies, kept apart from the kinds. The ties below write
  // the low and high end of a range into their two fields in one step.
  const Field brokenApart = root["brokenApart"];
  content.brokenApart.lifetime = brokenApart["lifetime"].PositiveFloat();
  content.brokenApart.direction = brokenApart["direction"].ToVector3();
  std::tie(content.brokenApart.minSpeedForce, content.brokenApart.maxSpeedForce) = ReadRange(brokenApart["speedForce"]);
  std::tie(content.brokenApart.minRotationForce, content.brokenApart.maxRotationForce) =
      ReadRange(brokenApart["rotationForce"]);

  // This file describes the player only as a broken-apart copy. Health, invincibility and trigger
  // come from the player block of the world file, read by ReadPlayerAndWeapon.
  const Field player = root["player"];
  content.playerBrokenApart.poolSize = AtLeast(player["poolSize"], 1);
  content.playerBrokenApart.limbs = ReadLimbs(player["limbs"]);
}

// Runs before ReadSpawning, which uses the weapon's distance and hit zone set here to judge where
// enemies may start.
void ReadPlayerAndWeapon(const Field& root, Content& content) {
  const Field player = root["player"];
  content.player.baseHealth = AtLeast(player["baseHealth"], 1);
  content.player.invincibilityTime = NotNegative(player["invincibilityTime"]);
  content.player.trigger = PositiveSize(player["trigger"]);

  const Field weapon = root["weapon"];
  content.weapon.distance = weapon["distance"].PositiveFloat();
  content.weapon.hand = weapon["hand"].ToVector3();
  content.weapon.hitZone = PositiveSize(weapon["hitZone"]);
  const Field perfect = weapon["perfectZone"];
  content.weapon.perfectZone = PositiveSize(perfect);
  const engine::Vector3& outer = content.weapon.hitZone;
  const engine::Vector3& inner = content.weapon.perfectZone;
  // Sizes are compared axis by axis, and one axis that is too large is enough to fail. Equal sizes
  // pass, which makes the whole hit zone perfect.
  if (inner.x > outer.x || inner.y > outer.y || inner.z > outer.z) {
    perfect.Fail("the perfect zone must fit inside the hit zone (" + Number(outer.x) + " x " + Number(outer.y) + " x " +
                 Number(outer.z) + ")");
  }
}

// Each model key of the catalogue names an authored look; its template is built here, once.
void ReadWeaponModels(const Field& root, const std::string& catalogueFile, Content& content) {
  engine::UniqueKeys keys;
  // The models are read completely before the templates are made, and both lists keep the same
  // order, so template i belongs to model i. The catalogue lookup further down depends on that.
  for (const Field& modelField : root["weaponModels"].Elements()) {
    Content::WeaponModel model;
    model.key = ReadUniqueName(modelField["key"], keys, "weapon model");
    model.length = modelField["length"].PositiveFloat();
    model.color = modelField["color"].ToColor();
    content.weaponModels.push_back(std::move(model));
  }
  for (const Content::WeaponModel& look : content.weaponModels) {
    // The builder captures its own copy of the look, not a reference into content.weaponModels, so
    // it stays valid when the Content is moved or its vector goes away.
    content.weaponModelTemplates.push_back(std::make_unique<engine::Template>(look.key, [look](engine::SceneObject& root) {
      // The tag tells the limbs of broken-apart copies that touching the weapon is no landing.
      root.SetTag(game::GameTags::WEAPON_TAG);
      engine::SceneObject& blade = root.GetScene().CreateObject("Blade", &root);
      // Raised by half its length, so that the blade extends upward from the root instead of
      // through it: at a length of 1.2 the centre sits at 0.6, and one unit of local height covers
      // 0 to 1.2.
      blade.GetTransform().SetLocalPosition({0.0f, look.length * 0.5f, 0.0f});
      blade.GetTransform().SetLocalScale({0.08f, look.length, 0.2f});
    }));
  }

  // Held by reference because the loop writes into the catalogue: it gives the weapon items their
  // template.
  auto& categories = content.catalogue.m_shopData->m_shopCategories;
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (std::size_t i = 0; i < categories[c].m_content.size(); ++i) {
      game::BuyableObjectData& item = *categories[c].m_content[i];
      // An exact type match, so other kinds of item, including classes derived from
      // WeaponModelData, are passed over. It is also what makes the static_cast below valid.
      if (typeid(item) != typeid(game::WeaponModelData)) continue;
      auto& model = static_cast<game::WeaponModelData&>(item);
      const auto look = std::find_if(content.weaponModels.begin(), content.weaponModels.end(),
                                     [&model](const Content::WeaponModel& m) { return m.key == model.m_weaponModelKey; });
      if (look == content.weaponModels.end()) {
        // The catalogue is already loaded objects here, with no field left to report on, so the
        // path is put together from the loop counters: the third item of the second category gives
        // /shop/categories/1/items/2/weaponModel.
        throw engine::DataError(catalogueFile,
                                "/shop/categories/" + std::to_string(c) + "/items/" + std::to_string(i) + "/weaponModel",
                                "no weapon model \"" + model.m_weaponModelKey + "\" in " +
                                    ContentLoader::WORLD_FILENAME + " /weaponModels");
      }
      // The position found among the models picks the template at the same position. The item
      // borrows the pointer and the Content owns the template through a unique_ptr, so the address
      // holds when the vector or the Content is moved.
      model.m_weaponModel = content.weaponModelTemplates[static_cast<std::size_t>(look - content.weaponModels.begin())].get();
      // The first free model in catalogue order becomes the default, and later free ones leave it
      // as it is.
      if (!content.defaultWeaponModel && model.IsFree()) content.defaultWeaponModel = &model;
    }
  }
  if (!content.defaultWeaponModel) {
    throw engine::DataError(catalogueFile, "/shop/categories",
                            "no free weapon model: the weapon needs one to hold before the save is read");
  }
}

// The part length has to be read before the parts, because the trees are checked against it.
void ReadRoad(const Field& root, Content& content) {
  const Field hitEffect = root["hitEffect"];
  content.hitEffect.poolSize = AtLeast(hitEffect["poolSize"], 1);
  content.hitEffect.particles = AtLeast(hitEffect["particles"], 1);
  content.hitEffect.lifetime = hitEffect["lifetime"].PositiveFloat();

  const Field road = root["road"];
  Content::Road& out = content.road;
  out.speed = road["speed"].PositiveFloat();
  out.partLength = road["partLength"].PositiveFloat();
  out.firstPartZ = road["firstPartZ"].Float();
  const Field recycle = road["recycleBelowZ"];
  out.recycleBelowZ = recycle.Float();
  if (!(out.recycleBelowZ < out.firstPartZ)) recycle.Fail("must be below firstPartZ, or the road is recycled at once");
  out.width = road["width"].PositiveFloat();
  const Field parts = road["parts"];
  for (const Field& partField : parts.Elements()) {
    std::vector<Content::Tree> trees;
    for (const Field& treeField : partField["trees"].Elements()) {
      Content::Tree tree;
      tree.x = treeField["x"].Float();
      const Field z = treeField["z"];
      tree.z = NotNegative(z);
      // z runs from the start of the part, with 0 included and the length itself excluded: on a
      // part 20 long, 0 and 19.5 pass and 20 fails, as that spot is where the next length begins.
      if (!(tree.z < out.partLength)) z.Fail("must lie within the part's length (" + Number(out.partLength) + ")");
      tree.height = treeField["height"].PositiveFloat();
      trees.push_back(tree);
    }
    out.parts.push_back(std::move(trees));
  }
  if (out.parts.size() < 2) parts.Fail("a ring of road needs at least two parts");
}

// Needs the enemy kinds and the weapon to be in the Content already. Without them the kind names
// would not be found and the reach would be measured with unset values.
void ReadSpawning(const Field& root, Content& content) {
  const Field points = root["spawnPoints"];
  engine::UniqueKeys names;
  for (const Field& pointField : points.Elements()) {
    Content::SpawnPoint point;
    point.name = ReadUniqueName(pointField["name"], names, "spawn point");
    const Field position = pointField["position"];
    // The reach is the weapon's distance plus half the depth of the hit zone. With a distance of
    // 1.5 and a depth of 1 it is 2, so a point at z 2 is refused and one at 2.5 is accepted.
    point.position = position.ToVector3();
    // Enemies walk towards decreasing z: one that starts inside the zones can hardly be struck.
    if (!(point.position.z > content.weapon.distance + content.weapon.hitZone.z * 0.5f)) {
      position.Fail("must stand beyond the hit zone, farther than z " +
                    Number(content.weapon.distance + content.weapon.hitZone.z * 0.5f));
    }
    const Field enemy = pointField["enemy"];
    const std::string kindName = enemy.Text();
    const auto kind = std::find_if(content.enemyKinds.begin(), content.enemyKinds.end(),
                                   [&kindName](const Content::EnemyKind& k) { return k.name == kindName; });
    if (kind == content.enemyKinds.end()) {
      std::string known;
      // Lists the known kinds for the error message. The separator is left out before the first
      // name, giving "a, b, c".
      for (const Content::EnemyKind& k : content.enemyKinds) known += (known.empty() ? "" : ", ") + k.name;
      enemy.Fail("unknown enemy kind \"" + kindName + "\" (" + ContentLoader::ENEMIES_FILENAME + " has " + known + ")");
    }
    // From here on the kind is a plain index into content.enemyKinds, so that list must not be
    // reordered afterwards.
    point.enemyKind = static_cast<std::size_t>(kind - content.enemyKinds.begin());
    // A spawn rate may drop to 0, but a time between spawns may not, hence the different bounds
    // for the two curves.
    point.spawnRate = ReadCurve(pointField["spawnRate"], CurveValues::NOT_NEGATIVE);
    point.timeBetweenSpawns = ReadCurve(pointField["timeBetweenSpawns"], CurveValues::POSITIVE);
    content.spawning.spawnPoints.push_back(std::move(point));
  }
  // Converted to the signed type of the JSON numbers, so that the comparison with bracketsToCut
  // below does not mix signed and unsigned values.
  const std::int32_t count = static_cast<std::int32_t>(content.spawning.spawnPoints.size());
  if (count == 0) points.Fail("at least one spawn point is needed");

  const Field brackets = root["brackets"];
  content.spawning.minBracketSize = AtLeast(brackets["minSize"], 1);
  // The maximum must be strictly above the minimum: a minimum of 3 asks for a maximum of 4 or
  // more.
  content.spawning.maxBracketSize = AtLeast(brackets["maxSize"], content.spawning.minBracketSize + 1);
  const Field cut = brackets["cut"];
  content.spawning.bracketsToCut = cut.Int32();
  // Both ends are allowed: with 4 spawn points, 0 and 4 pass while -1 and 5 fail.
  if (content.spawning.bracketsToCut < 0 || content.spawning.bracketsToCut > count) {
    cut.Fail("must lie between 0 and the number of spawn points (" + std::to_string(count) + ")");
  }
}

void ReadScoring(const Field& root, Content& content) {
  const Field rows = root["rows"];
  // Starting at 0 makes the first row's test the same as the others', above the previous value.
  // The two branches below differ in their message: thresholds 5, 10, 10 fail as not ascending,
  // and a first threshold of 0 gets its own wording.
  std::int32_t previous = 0;
  for (const Field& rowField : rows.Elements()) {
    game::ScoringTable row;
    row.m_scoreText = rowField["label"].Text();
    const Field threshold = rowField["threshold"];
    row.m_comboThreshold = threshold.Int32();
    if (content.scoringTable.empty() && row.m_comboThreshold <= 0) {
      threshold.Fail("the first threshold must be above 0");
    } else if (!content.scoringTable.empty() && row.m_comboThreshold <= previous) {
      threshold.Fail("thresholds must be ascending: " + std::to_string(row.m_comboThreshold) + " follows " +
                     std::to_string(previous));
    }
    previous = row.m_comboThreshold;
    row.m_multiplierValue = rowField["multiplier"].PositiveFloat();
    // The sound is optional; without it the row keeps the default that ScoringTable gives the
    // member.
    if (rowField.Has("sound")) row.m_scoreSFX = rowField["sound"].Text();
    content.scoringTable.push_back(std::move(row));
  }
  if (content.scoringTable.empty()) rows.Fail("the scoring table needs at least one row");
}

void ReadSettings(const Field& root, Content& content) {
  Content::Settings& settings = content.settings;
  const Field address = root["support"]["address"];
  settings.supportAddress = address.Text();
  // A check of form alone: exactly one @ with text on both sides of it, and no space, tab or line
  // break. A dot in the domain is not asked for.
  const std::size_t at = settings.supportAddress.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == settings.supportAddress.size() ||
      settings.supportAddress.find('@', at + 1) != std::string::npos ||
      settings.supportAddress.find_first_of(" \t\r\n") != std::string::npos) {
    address.Fail("\"" + settings.supportAddress + "\" is not a mail address");
  }
  const Field licence = root["licence"]["url"];
  settings.licenceUrl = licence.Text();
  // rfind with position 0 can match only at the very start, so this is a prefix test. The
  // comparison is case-sensitive, and an empty text is accepted.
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
  // The form has no fallback: a text other than these two stops the load, so a typing error cannot
  // quietly change how saves are written.
  if (formName == "compressed") {
    settings.compressedSave = true;
  } else if (formName == "plain") {
    settings.compressedSave = false;
  } else {
    form.Fail("unknown save form \"" + formName + "\" (expected \"compressed\" or \"plain\")");
  }
}

}  // namespace

Content ContentLoader::Load(const fs::path& contentDir) {
  Content content;
  const fs::path catalogueFile = contentDir / game::CatalogueLoader::CATALOGUE_FILENAME;
  // Loaded first because ReadWeaponModels later writes the templates into its items and looks
  // among them for the free default.
  content.catalogue = game::CatalogueLoader::Load(catalogueFile);

  // The world before the spawning: spawn points are checked against the weapon's reach.
  const Document enemies(contentDir / ENEMIES_FILENAME);
  ReadEnemies(enemies.Root(), content);
  const Document world(contentDir / WORLD_FILENAME);
  ReadPlayerAndWeapon(world.Root(), content);
  ReadWeaponModels(world.Root(), catalogueFile.string(), content);
  ReadRoad(world.Root(), content);
  const Document spawning(contentDir / SPAWNING_FILENAME);
  ReadSpawning(spawning.Root(), content);
  const Document scoring(contentDir / SCORING_FILENAME);
  ReadScoring(scoring.Root(), content);
  const Document settings(contentDir / SETTINGS_FILENAME);
  ReadSettings(settings.Root(), content);
  return content;
}

}  // namespace app
