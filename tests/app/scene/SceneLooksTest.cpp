// The drawn looks of the hit zone's marks, the road and its trees are authored in world.json, the
// character's, the enemies' and the weapons' models in models.json: a data folder whose looks differ
// builds them as it says, with no rebuild, and leaves what the game plays by (the trigger, the
// zones, the enemies' boxes and limbs, the road's ground) as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content/Content.h"
#include "app/content/ContentLoader.h"
#include "app/scene/EnemyTemplates.h"
#include "app/content/ModelsLoader.h"
#include "app/scene/PlayerBuilder.h"
#include "app/scene/RoadBuilder.h"
#include "app/components/SceneAssets.h"
#include "app/components/SceneHandles.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// The shipped folder with world.json's looks changed to values the shipped file does not use.
class RestyledData {
public:
  // Copies the whole shipped folder into the temporary one before editing, so whatever is not
  // restyled below still loads with its shipped values and the shipped files stay untouched.
  RestyledData() {
    const fs::path shipped = BLADEWOOD_CONTENT_DIR;
    fs::copy(shipped, m_dir.Path(), fs::copy_options::recursive);
    const fs::path world = m_dir.Path() / app::ContentLoader::WORLD_FILENAME;
    nlohmann::json document = nlohmann::json::parse(std::ifstream(world));
    // Assigning replaces the whole "miss" object. "slashFx" is left alone on purpose, as the test
    // compares it with the shipped count.
    document["player"]["strikeEffects"]["miss"] = {{"particles", 3}, {"lifetime", 0.6}};
    document["weapon"]["markThickness"] = 0.05;
    document["road"]["surfaceThickness"] = 0.3;
    document["road"]["landWidth"] = 50.0;
    document["road"]["crown"] = {{"position", {0.0, 0.5, 0.0}}, {"scale", {0.5, 0.5, 0.5}}};
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before any loader opens it.
    std::ofstream(world) << document.dump(2);
    const fs::path models = m_dir.Path() / app::ModelsLoader::MODELS_FILENAME;
    nlohmann::json modelDocument = nlohmann::json::parse(std::ifstream(models));
    // A reference into the document, so the edits below reach the text that is written out at the
    // end.
    nlohmann::json& hips = modelDocument["character"]["parts"][0];
    hips["name"] = "Waist";
    hips["at"] = {0.0, 1.2, 0.0};
    // One brace level more than a plain object: the outer pair makes a list holding a single
    // shape. The limb look below is a plain object and has no such level.
    hips["shapes"] = {{{"mesh", "sphere"}, {"size", {0.4, 0.3, 0.2}}, {"look", "boots"}}};
    // Only the torso changes. The head keeps its shipped mesh, which lets the test see that one
    // limb's look does not spill onto another.
    modelDocument["enemies"]["Goblin"]["limbs"]["Torso"] = {{"mesh", "cylinder"}};
    modelDocument["weapons"]["weapons/ash-branch"] = {
        {{"mesh", "cube"}, {"centre", {0.0, 0.7, 0.0}}, {"size", {0.15, 1.4, 0.05}}, {"look", "weapon"}}};
    std::ofstream(models) << modelDocument.dump(2);
  }
  const fs::path& Dir() const { return m_dir.Path(); }

private:
  testing_support::TempDir m_dir;
};

// Returns a reference so that lookups can be nested down a hierarchy. It uses EXPECT because
// gtest's ASSERT macros need a function that returns void.
engine::SceneObject& Child(const engine::SceneObject& parent, const char* name) {
  engine::SceneObject* child = parent.FindChild(name);
  EXPECT_NE(child, nullptr) << parent.GetName() << " has no " << name;
  return *child;
}

// Compares each component within 1e-5, since the values come out of float arithmetic. A failure is
// reported at these lines whoever called, so the text passed in has to tell which object was
// meant.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The restyled content and the shipped one (to tell the looks from what stays), and a scene to build in.
class SceneLooks : public ::testing::Test {
protected:
  // Members are initialised in the order they are declared: the restyled folder must exist before
  // the content is loaded from it.
  RestyledData data;
  const app::Content content = app::ContentLoader::Load(data.Dir());
  const app::Content shipped = app::ContentLoader::Load(BLADEWOOD_CONTENT_DIR);
  // Declared after both contents, so it is destroyed before them and its objects never outlive the
  // data they were built from.
  engine::Scene scene;
  app::SceneAssets& assets = scene.CreateObject("Assets").AddComponent<app::SceneAssets>();
};

TEST_F(SceneLooks, ADataFolderWithOtherLooksDrawsThemAndKeepsWhatThePlayIsBuiltOn) {
  const app::PlayerBuilder builder(assets, content);
  // An empty template: the builder asks for one, but no limb breaks off in this test.
  const engine::Template brokenApart{"BrokenApart", [](engine::SceneObject&) {}};
  app::SceneHandles handles;
  builder.Build(scene, brokenApart, handles);
  app::RoadBuilder::Build(scene, content.road);

  engine::SceneObject& character = *scene.Find(app::PlayerBuilder::OBJECT_NAME);
  // Taken from the shipped content, not the restyled one, so the check also fails if a changed
  // look alters the trigger as it is loaded.
  const Vector3 trigger = shipped.player.trigger;
  EXPECT_EQ(character.GetComponent<engine::BoxCollider>()->Size(), trigger) << "the trigger is no look";
  engine::SceneObject& model = Child(character, "Model");
  engine::SceneObject& waist = Child(model, "Waist");
  ExpectNear(waist.GetTransform().LocalPosition(), {0.0f, 1.2f, 0.0f}, "the restyled root part");
  const engine::SceneObject& waistShape = Child(waist, "Shape0");
  ExpectNear(waistShape.GetTransform().LocalScale(), {0.4f, 0.3f, 0.2f}, "its shape");
  EXPECT_EQ(waistShape.GetComponent<engine::MeshRenderer>()->m_mesh, engine::PrimitiveMesh::SPHERE);
  // The root part was renamed, so this also shows that the parts below it still find their parent
  // under its new name.
  EXPECT_NE(Child(waist, "Torso").FindChild("Head"), nullptr) << "the rest of the character as shipped";
  const auto& miss = *Child(Child(character, "StrikeFx"), "MissFx").GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(miss.BurstCount(), 3);
  EXPECT_FLOAT_EQ(miss.StartLifetime(), 0.6f);
  const auto& slash = *Child(Child(character, "StrikeFx"), "SlashFx").GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(slash.BurstCount(), shipped.player.slashFx.particles);

  engine::SceneObject& zone = scene.Instantiate(builder.HitZone(), nullptr);
  engine::SceneObject& hitSize = Child(zone, "HitZoneSize");
  EXPECT_EQ(hitSize.GetTransform().LocalScale(), shipped.weapon.hitZone) << "the zone is no look";
  EXPECT_FLOAT_EQ(Child(hitSize, "Mark").GetTransform().LocalScale().y, 0.05f);
  // -0.45 is -0.5 + 0.05, so the expected height follows the restyled mark thickness.
  EXPECT_FLOAT_EQ(Child(Child(hitSize, "PerfectZoneSize"), "Mark").GetTransform().LocalPosition().y, -0.45f)
      << "the perfect zone's mark lies on the hit zone's";

  engine::SceneObject& road = *scene.Find("Road");
  engine::SceneObject& part = *road.Children().front();
  EXPECT_FLOAT_EQ(Child(part, "Surface").GetTransform().LocalScale().y, 0.3f);
  // The centre lies half the thickness down: -0.3 / 2 = -0.15, and half of 0.3 above that is 0.
  EXPECT_FLOAT_EQ(Child(part, "Surface").GetTransform().LocalPosition().y, -0.15f) << "its top stays at y 0";
  // The height of the first part's first tree, matching the first road part picked above. Crown
  // and trunk are authored relative to it: at a height of 4, a crown scale of 0.5 is drawn as 2.
  const float height = content.road.parts.front().front().height;
  engine::SceneObject& tree = Child(part, "Tree");
  ExpectNear(Child(tree, "Crown").GetTransform().LocalScale(), Vector3{0.5f, 0.5f, 0.5f} * height, "crown");
  ExpectNear(Child(tree, "Trunk").GetTransform().LocalScale(), Vector3::Scale(Vector3{1.0f, 1.0f, 1.0f} * height,
                                                                               shipped.road.trunk.scale),
             "the trunk as shipped");
  engine::SceneObject& ground = *scene.Find("Ground");
  EXPECT_FLOAT_EQ(Child(ground, "Land").GetTransform().LocalScale().x, 50.0f);
  // The collider sits on the ground object and the drawn land is its child, so widening the land
  // to 50 must not move the collider's edges.
  EXPECT_FLOAT_EQ(ground.GetComponent<engine::BoxCollider>()->Size().x, shipped.road.width)
      << "limbs land on the ground the road's width says";
}

TEST_F(SceneLooks, EnemiesAndBladesAreDrawnAsTheDataSaysAndCollideAsBefore) {
  const app::EnemyTemplates enemies(assets, content);
  const app::Content::EnemyKind& kind = content.enemyKinds.front();
  engine::SceneObject& enemy = scene.Instantiate(enemies.Enemy(0), nullptr);
  EXPECT_EQ(enemy.GetComponent<engine::BoxCollider>()->Size(), shipped.enemyKinds.front().body) << "the body box is no look";
  // Drawn as the limbs it breaks into, each jointed at its top, in the mesh models.json gives it.
  engine::SceneObject& model = Child(enemy, "Model");
  // A limb's offset is its centre, so its joint is half a height above: an offset y of 1.0 with a
  // half height of 0.3 puts the joint at 1.3, and the look is 0.6 tall.
  for (const app::Content::Limb& limb : kind.limbs) {
    engine::SceneObject& joint = Child(model, limb.name.c_str());
    ExpectNear(joint.GetTransform().LocalPosition(), limb.offset + Vector3{0.0f, limb.halfSize.y, 0.0f}, limb.name.c_str());
    ExpectNear(Child(joint, "Look").GetTransform().LocalScale(), limb.halfSize * 2.0f, limb.name.c_str());
  }
  EXPECT_EQ(Child(Child(model, "Torso"), "Look").GetComponent<engine::MeshRenderer>()->m_mesh, engine::PrimitiveMesh::CYLINDER);
  EXPECT_EQ(Child(Child(model, "Head"), "Look").GetComponent<engine::MeshRenderer>()->m_mesh, engine::PrimitiveMesh::SPHERE)
      << "the head as shipped";
  // A separate template from the walking enemy's, with the limbs directly under its root instead
  // of under "Model", so the restyled mesh has to be checked here as well.
  engine::SceneObject& pieces = scene.Instantiate(enemies.BrokenApart(0), nullptr);
  EXPECT_EQ(Child(Child(pieces, "Torso"), "Look").GetComponent<engine::MeshRenderer>()->m_mesh, engine::PrimitiveMesh::CYLINDER)
      << "its broken-apart limb looks the same";

  engine::SceneObject& weapon = scene.Instantiate(*content.weaponModelTemplates.front(), nullptr);
  const engine::SceneObject& blade = Child(weapon, "Shape0");
  ExpectNear(blade.GetTransform().LocalScale(), {0.15f, 1.4f, 0.05f}, "blade");
  // Compares addresses: the blade must share the model's very material, not hold an equal copy.
  EXPECT_EQ(blade.GetComponent<engine::MeshRenderer>()->SharedMaterial(), content.weaponModels.front().material.get())
      << "in the weapon model's own colour";
  // The restyled list replaces the shipped shapes rather than adding to them, so exactly one child
  // remains.
  EXPECT_EQ(weapon.Children().size(), 1u);
}

}  // namespace
