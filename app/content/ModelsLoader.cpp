/*
 * Turns the parsed models document into Content::Models, checking its names against the content
 * read earlier. Read takes the looks first, because shapes store a look as its index in that list,
 * then the character, enemies, weapons, shadow and emblem. Enemy looks and weapon shapes are
 * stored in the order of content.enemyKinds and content.weaponModels, so the same index fits both
 * lists. The materials are made last, in the order of the looks, and FillWeaponTemplates then
 * combines them with the shapes. The lists in models are appended to, so they must start empty.
 */
#include "app/content/ModelsLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/data/UniqueKeys.h"

namespace app {

namespace {

using Field = engine::DataField;
using Models = Content::Models;

constexpr std::size_t MOST_PARTS = 64;  // of one model: every part is a scene object of each body
constexpr const char* WEAPON_LOOK_NAME = "weapon";
constexpr float MAX_SIZE = 20.0f;       // of a shape, and the distance of a part from its joint's parent
constexpr float MAX_DEGREES = 360.0f;   // of a rest pose or a strike key
constexpr float MAX_CYCLES = 20.0f;     // a second

// Callers ask this before walking items(), which would also accept an array and hand out its
// indices as names.
void RequireObject(const Field& field) {
  if (!field.Json().is_object()) field.Fail("must be an object of named entries");
}

engine::PrimitiveMesh ReadMesh(const Field& field) {
  const std::string name = field.Text();
  if (name == "cube") return engine::PrimitiveMesh::CUBE;
  if (name == "sphere") return engine::PrimitiveMesh::SPHERE;
  if (name == "cylinder") return engine::PrimitiveMesh::CYLINDER;
  field.Fail("unknown mesh \"" + name + "\" (expected cube, sphere or cylinder)");
}

engine::Vector3 PositiveSize(const Field& field) {
  const engine::Vector3 size = field.ToVector3(MAX_SIZE);
  // Written as a negated test so that a NaN size is refused too.
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) field.Fail("each of the three sizes must be above 0");
  return size;
}

engine::Color Colour(const Field& field) { return field.ToColor(); }

std::size_t LookOf(const Field& field, const Models& models, bool weaponLookAllowed) {
  const std::string name = field.Text();
  // Tested before the list, which cannot hold this name as Read refuses it, so the marker value
  // and an index never compete.
  if (weaponLookAllowed && name == WEAPON_LOOK_NAME) return Models::WEAPON_LOOK;
  // The index returned is good for both models.looks and content.modelLooks, which Read fills in
  // the same order.
  for (std::size_t i = 0; i < models.looks.size(); ++i) {
    if (models.looks[i].first == name) return i;
  }
  field.Fail("no look \"" + name + "\" in /looks" + (weaponLookAllowed ? " (nor \"weapon\", the model's own colour)" : ""));
}

Models::Shape ReadShape(const Field& field, const Models& models, bool weaponLookAllowed) {
  Models::Shape shape;
  shape.mesh = ReadMesh(field["mesh"]);
  if (field.Has("centre")) shape.centre = field["centre"].ToVector3(MAX_SIZE);
  shape.size = PositiveSize(field["size"]);
  shape.look = LookOf(field["look"], models, weaponLookAllowed);
  return shape;
}

std::vector<Models::Shape> ReadShapes(const Field& field, const Models& models, bool weaponLookAllowed) {
  std::vector<Models::Shape> shapes;
  for (const Field& shape : field.Elements()) shapes.push_back(ReadShape(shape, models, weaponLookAllowed));
  return shapes;
}

engine::Vector3 ReadAxis(const Field& axis) {
  const engine::Vector3 direction = axis.ToVector3(1.0f);
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // A direction near zero would make the division below blow up. Otherwise the axis comes back
  // with length 1: [1, 0, 1] has length about 1.414 and becomes about [0.707, 0, 0.707].
  if (!(length > 1e-4f)) axis.Fail("an axis needs a direction");
  return direction * (1.0f / length);
}

Models::Swing ReadSwing(const Field& field) {
  Models::Swing swing;
  swing.axis = ReadAxis(field["axis"]);
  swing.degrees = field["degrees"].Float(-180.0f, 180.0f);
  if (field.Has("phase")) swing.phase = field["phase"].Float(-1.0f, 1.0f);
  return swing;
}

// Reads a part and, by recursion, the parts below it. One set of names and one count pass through
// the whole tree, so uniqueness and the limit hold across all levels, not per list of children.
Models::Part ReadPart(const Field& field, const Models& models, engine::UniqueKeys& names, std::size_t& count) {
  Models::Part part;
  const Field name = field["name"];
  part.name = name.Text();
  if (part.name.empty()) name.Fail("a part needs a name");
  names.Claim("\"" + part.name + "\"", name, "the part name");
  // Counted before the test: the 64th part passes and the 65th fails, before its own children are
  // read.
  if (++count > MOST_PARTS) name.Fail("a model has at most " + std::to_string(MOST_PARTS) + " parts");
  part.at = field["at"].ToVector3(MAX_SIZE);
  if (field.Has("rest")) part.rest = field["rest"].ToVector3(MAX_DEGREES);
  // The weapon's own colour belongs to a weapon model, so a body part must name a listed look.
  if (field.Has("shapes")) part.shapes = ReadShapes(field["shapes"], models, false);
  if (field.Has("swing")) {
    part.swings = true;
    part.swing = ReadSwing(field["swing"]);
  }
  if (field.Has("parts")) {
    for (const Field& child : field["parts"].Elements()) part.parts.push_back(ReadPart(child, models, names, count));
  }
  return part;
}

// Searches depth first, so a joint may be named at any depth.
bool HasPart(const std::vector<Models::Part>& parts, const std::string& name) {
  for (const Models::Part& part : parts) {
    if (part.name == name || HasPart(part.parts, name)) return true;
  }
  return false;
}

// Needs the complete parts tree, so ReadCharacter calls it only after the parts are read.
std::string PartName(const Field& field, const std::vector<Models::Part>& parts) {
  const std::string name = field.Text();
  if (!HasPart(parts, name)) field.Fail("no part \"" + name + "\" in the character's parts");
  return name;
}

void ReadCharacter(const Field& field, Content& content) {
  Models& models = content.models;
  engine::UniqueKeys names;
  std::size_t count = 0;
  const Field parts = field["parts"];
  for (const Field& part : parts.Elements()) models.character.push_back(ReadPart(part, models, names, count));
  if (models.character.empty()) parts.Fail("the character needs at least one part");
  models.runCyclesPerSecond = field["runCyclesPerSecond"].PositiveFloat(MAX_CYCLES);
  models.hand = PartName(field["hand"], models.character);

  const Field cloak = field["cloak"];
  models.cloakLook = LookOf(cloak["look"], models, false);
  const Field category = cloak["category"];
  models.cloakCategory = category.Text();
  // Followed directly, so the catalogue must already be read and m_shopData set.
  const auto& categories = content.catalogue.m_shopData->m_shopCategories;
  const bool known = std::any_of(categories.begin(), categories.end(),
                                 [&models](const auto& c) { return c.m_name == models.cloakCategory; });
  if (!known) category.Fail("no shop category \"" + models.cloakCategory + "\" in catalogue.json");

  const Field strike = field["strike"];
  models.strikeJoint = PartName(strike["joint"], models.character);
  models.strikeAxis = ReadAxis(strike["axis"]);
  const Field keys = strike["keys"];
  for (const Field& keyField : keys.Elements()) {
    const std::vector<Field> pair = keyField.Elements();
    if (pair.size() != 2) keyField.Fail("a key is [time, degrees]");
    const Models::Key key{pair[0].Float(0.0f, 1.0f), pair[1].Float(-MAX_DEGREES, MAX_DEGREES)};
    // Equal times pass, so 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 fails at the third key's
    // time.
    if (!models.strikeKeys.empty() && key.time < models.strikeKeys.back().time) pair[0].Fail("keys must be in ascending time");
    models.strikeKeys.push_back(key);
  }
  if (models.strikeKeys.empty()) keys.Fail("the strike needs at least one key");
  const Field trail = strike["trail"];
  models.trailLength = trail["length"].PositiveFloat(MAX_SIZE);
  models.trailColor = Colour(trail["color"]);
}

// Checks the names both ways: first the file's names, to refuse an unknown kind, then the known
// kinds, to refuse a missing one and to store the looks in their order whatever the file's.
void ReadEnemies(const Field& field, Content& content) {
  Models& models = content.models;
  RequireObject(field);
  for (const auto& [name, value] : field.Json().items()) {
    const bool known = std::any_of(content.enemyKinds.begin(), content.enemyKinds.end(),
                                   [&name = name](const Content::EnemyKind& kind) { return kind.name == name; });
    if (!known) field[name.c_str()].Fail("no enemy kind \"" + name + "\" in enemies.json");
  }
  for (const Content::EnemyKind& kind : content.enemyKinds) {
    if (!field.Has(kind.name.c_str())) field.Fail("the enemy kind \"" + kind.name + "\" has no look");
    const Field look = field[kind.name.c_str()];
    Models::EnemyLook enemy;
    enemy.cyclesPerSecond = look["cyclesPerSecond"].PositiveFloat(MAX_CYCLES);
    // One entry per limb, filled up front: a limb the file leaves out, or gives without a mesh or
    // swing, stays a cube or keeps the default Swing.
    enemy.meshes.assign(kind.limbs.size(), engine::PrimitiveMesh::CUBE);
    enemy.swings.assign(kind.limbs.size(), Models::Swing{});
    const Field limbs = look["limbs"];
    RequireObject(limbs);
    for (const auto& [limbName, value] : limbs.Json().items()) {
      const Field limb = limbs[limbName.c_str()];
      const auto found = std::find_if(kind.limbs.begin(), kind.limbs.end(),
                                      [&limbName = limbName](const Content::Limb& l) { return l.name == limbName; });
      if (found == kind.limbs.end()) limb.Fail("the " + kind.name + " has no limb \"" + limbName + "\" in enemies.json");
      // The limb's place in the kind's own list, so meshes and swings line up with kind.limbs: the
      // third limb fills entry 2.
      const auto index = static_cast<std::size_t>(found - kind.limbs.begin());
      if (limb.Has("mesh")) enemy.meshes[index] = ReadMesh(limb["mesh"]);
      if (limb.Has("swing")) enemy.swings[index] = ReadSwing(limb["swing"]);
    }
    models.enemies.push_back(std::move(enemy));
  }
}

// Checks both ways like ReadEnemies and leaves models.weapons[i] belonging to
// content.weaponModels[i], which FillWeaponTemplates relies on.
void ReadWeapons(const Field& field, Content& content) {
  Models& models = content.models;
  RequireObject(field);
  for (const auto& [key, value] : field.Json().items()) {
    const bool known = std::any_of(content.weaponModels.begin(), content.weaponModels.end(),
                                   [&key = key](const Content::WeaponModel& model) { return model.key == key; });
    if (!known) field[key.c_str()].Fail("no weapon model \"" + key + "\" in world.json /weaponModels");
  }
  for (const Content::WeaponModel& model : content.weaponModels) {
    if (!field.Has(model.key.c_str())) field.Fail("the weapon model \"" + model.key + "\" has no shapes");
    const Field shapes = field[model.key.c_str()];
    // Here a shape may take the weapon look, stored as a marker and turned into the model's own
    // material in FillWeaponTemplates.
    Models::Weapon weapon{ReadShapes(shapes, models, true)};
    if (weapon.shapes.empty()) shapes.Fail("a weapon needs at least one shape");
    models.weapons.push_back(std::move(weapon));
  }
}

// What each weapon model's template draws.
void FillWeaponTemplates(Content& content) {
  for (std::size_t i = 0; i < content.weaponModels.size(); ++i) {
    Content::WeaponModel& look = content.weaponModels[i];
    // Emptied first so that filling twice does not double the shapes.
    look.drawn->clear();
    for (const Models::Shape& shape : content.models.weapons[i].shapes) {
      // A plain pointer to a material that weaponModels or modelLooks holds; it must stay there
      // for as long as the template is drawn.
      engine::Material* material =
          shape.look == Models::WEAPON_LOOK ? look.material.get() : content.modelLooks[shape.look].get();
      look.drawn->push_back({shape.mesh, shape.centre, shape.size, material});
    }
  }
}

}  // namespace

void ModelsLoader::Read(const Field& root, Content& content) {
  Models& models = content.models;
  const Field looks = root["looks"];
  RequireObject(looks);
  for (const auto& [name, value] : looks.Json().items()) {
    const Field look = looks[name.c_str()];
    if (name == WEAPON_LOOK_NAME) look.Fail("\"weapon\" names a weapon's own colour: choose another name");
    models.looks.emplace_back(name, Colour(look));
  }
  ReadCharacter(root["character"], content);
  ReadEnemies(root["enemies"], content);
  ReadWeapons(root["weapons"], content);
  models.shadowColor = Colour(root["shadow"]["color"]);
  const Field emblem = root["emblem"];
  models.pedestal = ReadShapes(emblem["pedestal"], models, false);
  const Field decoration = emblem["decoration"];
  models.emblem = decoration.Text();
  const auto& decorations = content.ambience.decorations;
  // The decorations come from the world's data, so that must be read before; a name matching none
  // of them is refused.
  if (std::none_of(decorations.begin(), decorations.end(), [&models](const auto& d) { return d.name == models.emblem; })) {
    decoration.Fail("no decoration \"" + models.emblem + "\" in world.json");
  }
  models.emblemWeaponAt = emblem["weaponAt"].ToVector3(MAX_SIZE);
  models.emblemWeaponTurn = emblem["weaponTurn"].ToVector3(MAX_DEGREES);
  models.emblemWeaponScale = emblem["weaponScale"].PositiveFloat(MAX_SIZE);

  // The weapon templates point to materials in this list, so FillWeaponTemplates must run after it
  // is rebuilt.
  content.modelLooks.clear();
  for (const auto& [name, colour] : models.looks) {
    auto material = std::make_unique<engine::Material>("models/" + name);
    material->SetMainColor(colour);
    content.modelLooks.push_back(std::move(material));
  }
  FillWeaponTemplates(content);
}

}  // namespace app
