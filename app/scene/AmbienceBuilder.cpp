/*
 * Builds the scenery in two stages. The constructor registers the shared materials and the
 * camera's zoom controller with the scene assets, and Build then creates the objects that draw
 * with them, handing the live, day and night sets to the zoning manager. Scenery that follows the
 * zoning draws with live materials, so a change to one of them shows on every object that uses it.
 * The builder keeps a reference to the content and plain pointers to the assets' materials, so
 * both must outlive it. Build also reads the title screen group from the handles, which has to be
 * set beforehand for title-only decorations to join it.
 */
#include "app/scene/AmbienceBuilder.h"

#include <cstring>
#include <string>

#include "app/components/CameraZoom.h"
#include "app/content/Looks.h"
#include "app/scene/PartModels.h"
#include "app/components/SceneFog.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/ambience/AlphaZoningListener.h"
#include "game/ambience/AutoRotation.h"
#include "game/ambience/CameraAnimationController.h"
#include "game/ambience/FogZoningListener.h"
#include "game/ambience/WeaponEmblem.h"
#include "game/ambience/ZoningEnabler.h"
#include "game/ambience/ZoningManager.h"

namespace app {

namespace {

constexpr float SKY_SIZE = 600.0f;  // world units across the sky dome, inside the camera's far clip

// Numbers that the look doesn't list are left as the material already has them.
void Fill(engine::Material& material, const Content::MaterialLook& look) {
  material.SetMainColor(look.color);
  for (const auto& [name, value] : look.numbers) material.SetFloat(name, value);
}

void Draw(engine::SceneObject& object, engine::PrimitiveMesh mesh, engine::Material* material) { Looks::Draw(object, mesh, material); }

// Returns the object so that the caller can attach the listener that makes the sprite follow the
// zoning.
engine::SceneObject& AddSprite(engine::Scene& scene, const Content::Sprite& sprite, const engine::Color& color) {
  engine::SceneObject& object = scene.CreateObject(sprite.name);
  object.GetTransform().SetPosition(sprite.position);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.m_size = sprite.size;
  renderer.SetSprite(sprite.sprite);
  renderer.SetColor(color);
  return object;
}

}  // namespace

// Only the day and night materials get their looks here. The live ones are left unfilled, as Build
// passes all three sets to the zoning manager.
AmbienceBuilder::AmbienceBuilder(SceneAssets& assets, const Content& content) : m_content(content) {
  const Content::Zoning& zoning = content.ambience.zoning;
  for (std::size_t slot = 0; slot < Content::ZONING_SLOT_COUNT; ++slot) {
    const std::string name = Content::ZONING_SLOTS[slot];
    // The sky is drawn behind everything, neither lit nor fogged.
    const char* shader = name == "skybox" ? engine::Material::SKYBOX_SHADER : engine::Material::DEFAULT_SHADER;
    // All three arrays are indexed in the order of ZONING_SLOTS, which Live and Build rely on. The
    // three materials of a slot share one shader, so the same named numbers apply to each.
    m_live[slot] = &assets.AddMaterial(name, shader);
    m_day[slot] = &assets.AddMaterial(name + "Day", shader);
    m_night[slot] = &assets.AddMaterial(name + "Night", shader);
    Fill(*m_day[slot], zoning.day.slots[slot]);
    Fill(*m_night[slot], zoning.night.slots[slot]);
  }
  // One material serves all the night lights, so changing it changes every lantern.
  m_lanternGlow = &assets.AddMaterial("LanternGlow", engine::Material::UNLIT_SHADER);
  m_lanternGlow->SetMainColor({1.0f, 0.85f, 0.5f, 1.0f});
  // One material is added per decoration, even for the emblem, which doesn't draw with it: Build
  // looks them up by the decoration's index, and skipping one would shift the rest.
  for (const Content::Decoration& decoration : content.ambience.decorations) {
    engine::Material& material = assets.AddMaterial(decoration.name);
    material.SetMainColor(decoration.color);
    m_decorations.push_back(&material);
  }
  engine::AnimatorController& zoom = assets.AddController("CameraZoom");
  CameraZoom::FillController(zoom, content.ambience.camera.zoomSeconds);
  m_zoom = &zoom;
}

// Compares the text, not the pointers, and gives null for a name that is not a slot, so a misspelt
// name shows up only when the material is used.
engine::Material* AmbienceBuilder::Live(const char* slot) const {
  for (std::size_t i = 0; i < Content::ZONING_SLOT_COUNT; ++i) {
    if (std::strcmp(Content::ZONING_SLOTS[i], slot) == 0) return m_live[i];
  }
  return nullptr;
}

// The values are matched to the members by position, so this order must follow the declaration of
// RoadBuilder::Materials.
RoadBuilder::Materials AmbienceBuilder::RoadMaterials() const {
  return {Live("ground"), Live("road"), Live("trunk"), Live("leaf"), Live("leafV2")};
}

// The pedestal's shapes go on the emblem itself and the weapon's holder is its child, so the
// rotation that Build adds to the emblem turns both together.
void AmbienceBuilder::BuildEmblem(engine::SceneObject& emblem) const {
  const Content::Models& models = m_content.models;
  // Borrowed pointers in the order of modelLooks; the content keeps ownership.
  std::vector<engine::Material*> looks;
  for (const auto& look : m_content.modelLooks) looks.push_back(look.get());
  PartModels::AddShapes(emblem, models.pedestal, looks);
  engine::SceneObject& holder = emblem.GetScene().CreateObject("Weapon", &emblem);
  holder.GetTransform().SetLocalPosition(models.emblemWeaponAt);
  holder.GetTransform().SetLocalRotation(engine::Quaternion::Euler(models.emblemWeaponTurn));
  holder.GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * models.emblemWeaponScale);
  emblem.AddComponent<game::WeaponEmblem>().m_holder = holder;
}

void AmbienceBuilder::Build(engine::Scene& scene, SceneHandles& handles) const {
  const Content::Ambience& ambience = m_content.ambience;
  auto& settings = scene.AddSystem<engine::RenderSettings>();
  settings.m_fog = true;
  // The fog, the fog bank and the camera's background all start in the day's fog colour, so that
  // distant things fade into the backdrop without a visible edge.
  settings.m_fogColor = ambience.zoning.day.fog;
  settings.m_fogStartDistance = ambience.fogStart;
  settings.m_fogEndDistance = ambience.fogEnd;

  // The manager is created before any renderer draws, so the first frame already shows the day.
  auto& zoning = scene.CreateObject("Zoning").AddComponent<game::ZoningManager>();
  zoning.m_isLooping = ambience.zoning.looping;
  zoning.m_isZoningReset = ambience.zoning.resetAtTitleScreen;
  zoning.m_zoningDuration = ambience.zoning.zoningDuration;
  zoning.m_transitionDuration = ambience.zoning.transitionDuration;
  zoning.m_dayZoningData.m_fogColor = ambience.zoning.day.fog;
  zoning.m_nightZoningData.m_fogColor = ambience.zoning.night.fog;
  // SLOTS holds pointers to members, so one loop fills the matching field of all three material
  // sets. Its order must agree with ZONING_SLOTS, or a slot would receive another slot's material.
  constexpr auto& SLOTS = game::ZoningManager::DynamicMaterial::SLOTS;
  for (std::size_t slot = 0; slot < Content::ZONING_SLOT_COUNT; ++slot) {
    zoning.m_materialData.*SLOTS[slot] = m_live[slot];
    zoning.m_dayZoningData.m_materialData.*SLOTS[slot] = m_day[slot];
    zoning.m_nightZoningData.m_materialData.*SLOTS[slot] = m_night[slot];
  }
  handles.zoningManager = zoning;

  engine::SceneObject& sky = scene.CreateObject("Sky");
  sky.GetTransform().SetLocalScale({SKY_SIZE, SKY_SIZE, SKY_SIZE});
  Draw(sky, engine::PrimitiveMesh::SPHERE, Live("skybox"));
  engine::SceneObject& forest = scene.CreateObject("DistantForest");
  // Stands where the fog reaches its full strength. A centre at height 10 and a height of 20 put
  // its foot at y = 0, and half of SKY_SIZE makes it 300 wide.
  forest.GetTransform().SetPosition({0.0f, 10.0f, ambience.fogEnd});
  forest.GetTransform().SetLocalScale({SKY_SIZE * 0.5f, 20.0f, 10.0f});
  Draw(forest, engine::PrimitiveMesh::CUBE, Live("environment"));

  // The fog bank is authored in the day fog's colour: the title screen's reset restores it.
  engine::SceneObject& fogBank = AddSprite(scene, ambience.fogBank, ambience.zoning.day.fog);
  fogBank.AddComponent<game::FogZoningListener>();
  scene.CreateObject("Fog").AddComponent<SceneFog>().m_fogBank = fogBank.GetComponent<engine::SpriteRenderer>();
  for (const Content::Sprite& sprite : ambience.nightSprites) {
    AddSprite(scene, sprite, engine::Color::White()).AddComponent<game::AlphaZoningListener>();
  }
  // Each light has its switch on an object of its own: a switched-off object would hear nothing.
  for (const Content::Sprite& light : ambience.nightLights) {
    engine::SceneObject& lantern = scene.CreateObject(light.name);
    lantern.GetTransform().SetPosition(light.position);
    // A light's size has only a width and a height, so the width serves as the depth too.
    lantern.GetTransform().SetLocalScale({light.size.x, light.size.y, light.size.x});
    Draw(lantern, engine::PrimitiveMesh::SPHERE, m_lanternGlow);
    auto& enabler = scene.CreateObject(light.name + "Switch").AddComponent<game::ZoningEnabler>();
    enabler.m_gameObject = lantern;
    // The scene opens by day, so the lanterns start switched off.
    enabler.m_isEnabledAtStart = false;
  }

  for (std::size_t i = 0; i < ambience.decorations.size(); ++i) {
    const Content::Decoration& decoration = ambience.decorations[i];
    // A title-only decoration becomes a child of the title screen's group and is shown or hidden
    // with it; the others have no parent.
    engine::SceneObject* group = decoration.titleScreenOnly ? handles.titleScreenObjects.Get() : nullptr;
    engine::SceneObject& object = scene.CreateObject(decoration.name, group);
    object.GetTransform().SetPosition(decoration.position);
    object.GetTransform().SetLocalScale(decoration.size);
    // The emblem is recognised by its name alone: renaming the decoration without changing
    // models.emblem turns it into a plain cube.
    if (decoration.name == m_content.models.emblem) {
      BuildEmblem(object);
    } else {
      Draw(object, engine::PrimitiveMesh::CUBE, m_decorations[i]);
    }
    auto& rotation = object.AddComponent<game::AutoRotation>();
    // The cast checks nothing, so the content's axis numbers must match the enumerators of
    // RotationAxis.
    rotation.m_rotationAxis = static_cast<game::AutoRotation::RotationAxis>(decoration.axis);
    rotation.m_rotationSpeed = decoration.degreesPerFrame;
    rotation.m_CCWRotation = decoration.counterClockwise;
  }

  const Content::CameraRig& rig = ambience.camera;
  engine::SceneObject& cameraObject = scene.CreateObject("MainCamera");
  // Only the pitch is set; with no yaw or roll the camera faces along the road.
  cameraObject.GetTransform().SetPositionAndRotation(rig.position, engine::Quaternion::Euler(rig.pitch, 0.0f, 0.0f));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.m_fieldOfView = rig.fieldOfView;
  camera.m_backgroundColor = ambience.zoning.day.fog;
  auto& animator = cameraObject.AddComponent<engine::Animator>();
  animator.SetController(m_zoom);
  cameraObject.AddComponent<game::CameraAnimationController>();
  auto& zoom = cameraObject.AddComponent<CameraZoom>();
  zoom.m_camera = camera;
  zoom.m_animator = animator;
  // The same value as the camera's starting field of view, so play begins without a jump in zoom.
  zoom.m_playFieldOfView = rig.fieldOfView;
  zoom.m_shopFieldOfView = rig.shopFieldOfView;
  handles.camera = camera;
}

}  // namespace app
