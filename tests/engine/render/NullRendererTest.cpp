// What the scene gives a renderer to draw, read from the null renderer: the pass and shading mode
// each material and sprite resolved when authored, the drawing order, particles and trails, and
// the UI's lists beside the scene's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "tests/support/UIScene.h"

using engine::Color;
using engine::Material;
using engine::RenderList;
using Pass = engine::RenderList::Pass;
using Mode = engine::RenderList::Mode;

namespace {

struct World {
  World() {
    renderer = &scene.AddSystem<engine::NullRenderer>();
    camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
  }
  engine::MeshRenderer& Mesh(const std::string& name, Material& material, engine::Vector3 position,
                             engine::PrimitiveMesh shape = engine::PrimitiveMesh::CUBE) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.m_mesh = shape;
    mesh.SetSharedMaterial(&material);
    return mesh;
  }
  engine::SpriteRenderer& Sprite(const std::string& name, const std::string& key, engine::Vector3 position, int order = 0) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(key);
    sprite.m_sortingOrder = order;
    return sprite;
  }
  std::span<const RenderList::Instance> Drawn() { return renderer->LastRenderList().Instances(); }

  engine::Scene scene;
  engine::NullRenderer* renderer = nullptr;
  engine::Camera* camera = nullptr;
};

TEST(RenderList, EachMaterialAndSpriteDrawsInThePassAndModeItsAuthoredNameGives) {
  struct Case {
    const char* shader;  // a material's, or "sprite:<key>"
    float alpha;
    Pass pass;
    Mode mode;
  };
  const Case cases[] = {
      {Material::DEFAULT_SHADER, 1.0f, Pass::OPAQUE, Mode::LIT},
      {Material::DEFAULT_SHADER, 0.5f, Pass::TRANSLUCENT, Mode::LIT},
      {Material::UNLIT_SHADER, 1.0f, Pass::OPAQUE, Mode::UNLIT},
      {Material::UNLIT_SHADER, 0.2f, Pass::TRANSLUCENT, Mode::UNLIT},
      {Material::SKYBOX_SHADER, 1.0f, Pass::SKY, Mode::UNLIT_UNFOGGED},
      {Material::SKYBOX_SHADER, 0.5f, Pass::SKY, Mode::UNLIT_UNFOGGED},  // the sky is never see-through
      {Material::BLOB_SHADER, 0.4f, Pass::TRANSLUCENT, Mode::BLOB},
      {Material::BLOB_SHADER, 1.0f, Pass::TRANSLUCENT, Mode::BLOB},  // its rim fades whatever its colour
      {"Toon", 1.0f, Pass::OPAQUE, Mode::LIT},                          // a name no renderer knows: the default
      {"sprite:", 1.0f, Pass::SPRITES, Mode::UNLIT_UNFOGGED},
      {"sprite:disc", 1.0f, Pass::SPRITES, Mode::DISC},
      {"sprite:stars", 1.0f, Pass::SPRITES, Mode::STARFIELD},
      {"sprite:leaf", 1.0f, Pass::SPRITES, Mode::UNLIT_UNFOGGED},
  };
  for (const Case& c : cases) {
    World world;
    Material material("Look", c.shader);
    material.SetMainColor({1.0f, 1.0f, 1.0f, c.alpha});
    const std::string shader = c.shader;
    if (shader.rfind("sprite:", 0) == 0) world.Sprite("Thing", shader.substr(7), {0, 0, 10});
    else world.Mesh("Thing", material, {0, 0, 10});
    world.scene.Load();
    world.scene.Frame();
    ASSERT_EQ(world.Drawn().size(), 1u) << c.shader;
    EXPECT_EQ(world.Drawn()[0].pass, c.pass) << c.shader << " " << c.alpha;
    EXPECT_EQ(world.Drawn()[0].mode, c.mode) << c.shader << " " << c.alpha;
  }
}

// What a view cannot show is left out of its list: a unit cube (half its diagonal 0.87) wholly
// behind the camera, beyond its far clip, or beyond a side of its frustum; one that reaches into
// the view by any part stays. The camera at the origin looks along +z with 60 degrees of view,
// the view twice as wide as high (the side planes lean out by tan 30 = 0.577 up and 1.155 across).
TEST(RenderList, WhatLiesWhollyOutsideTheViewIsLeftOut) {
  struct Case {
    const char* where;
    engine::Vector3 position;
    bool kept;            // with the view's proportions
    bool keptWithoutThem;  // without: only the near and far planes
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, true, true},
      {"just behind the camera, reaching past the near plane", {0, 0, -0.5f}, true, true},
      {"behind the camera", {0, 0, -2}, false, false},
      {"beyond the far clip", {0, 0, 1002}, false, false},
      {"its edge across the right side", {12.5f, 0, 10}, true, true},  // centre 0.95 beyond the plane, radius 0.87 * 1.53
      {"off to the right", {14.0f, 0, 10}, false, true},
      {"off to the left", {-14.0f, 0, 10}, false, true},
      {"its edge across the top", {0, 6.5f, 10}, true, true},
      {"above the view", {0, 8.0f, 10}, false, true},
      {"below the view", {0, -8.0f, 10}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    World world;
    Material material("Look");
    world.Mesh("Thing", material, c.position);
    world.scene.Load();
    RenderList list;
    list.Build(world.scene, 2.0f);
    EXPECT_EQ(list.Instances().size(), c.kept ? 1u : 0u);
    list.Build(world.scene);
    EXPECT_EQ(list.Instances().size(), c.keptWithoutThem ? 1u : 0u);
  }
}

TEST(RenderList, AMaterialTakingAnotherShaderDrawsAsThatOne) {
  World world;
  Material live("Live");
  const Material sky("Night", Material::SKYBOX_SHADER);
  world.Mesh("Dome", live, {0, 0, 10});
  world.scene.Load();
  world.scene.Frame();
  EXPECT_EQ(world.Drawn()[0].pass, Pass::OPAQUE);
  live.CopyPropertiesFromMaterial(sky);
  world.scene.Frame();
  EXPECT_EQ(world.Drawn()[0].pass, Pass::SKY);
  const Material day("Day", Material::UNLIT_SHADER);
  live.Lerp(day, day, 0.5f);
  world.scene.Frame();
  EXPECT_EQ(world.Drawn()[0].mode, Mode::UNLIT);
}

// Solid shapes by shape, near first; then the sky; then see-through ones; then sprites by sorting
// order, far first.
TEST(RenderList, InstancesComeInDrawingOrder) {
  World world;
  Material solid("Solid");
  Material glass("Glass");
  glass.SetMainColor({1, 1, 1, 0.5f});
  Material sky("Sky", Material::SKYBOX_SHADER);
  world.Sprite("FarSprite", "", {0, 0, 30});
  world.Sprite("OnTop", "", {0, 0, 5}, 1);
  world.Sprite("NearSprite", "", {0, 0, 6});
  world.Mesh("Glass", glass, {0, 0, 8});
  world.Mesh("FarCube", solid, {0, 0, 20});
  world.Mesh("Sky", sky, {0, 0, 100}, engine::PrimitiveMesh::SPHERE);
  world.Mesh("Ball", solid, {0, 0, 3}, engine::PrimitiveMesh::SPHERE);
  world.Mesh("NearCube", solid, {0, 0, 4});
  world.scene.Load();
  world.scene.Frame();
  std::vector<float> depths;
  for (const RenderList::Instance& instance : world.Drawn()) depths.push_back(instance.depth);
  // Identified by their depth along the camera's view (+z from the origin).
  EXPECT_EQ(depths, (std::vector<float>{4, 20, 3, 100, 8, 30, 6, 5}));
}

TEST(RenderList, WithoutACameraOnlyTheBackgroundIsDrawn) {
  World world;
  Material solid("Solid");
  world.Mesh("Cube", solid, {0, 0, 5});
  world.camera->SetEnabled(false);
  world.scene.Load();
  world.scene.Frame();
  EXPECT_FALSE(world.renderer->LastRenderList().GetView().hasCamera);
  EXPECT_TRUE(world.Drawn().empty());
  EXPECT_EQ(world.renderer->LastRenderList().GetView().background, Color::Black());
}

// Each live particle is a fading disc, each trail segment a quad fading towards the oldest end;
// all of them sprites.
TEST(RenderList, ParticlesAndTrailSegmentsAreCameraFacingSprites) {
  World world;
  engine::SceneObject& sparks = world.scene.CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0.0f, 3.0f, 20.0f});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.SetBurstCount(30);
  particles.SetEmissionRate(0.0f);
  particles.SetStartSize(1.0f);
  particles.SetStartColor({0.1f, 0.9f, 0.2f, 1.0f});
  particles.SetStartLifetime(10.0f);
  engine::SceneObject& blade = world.scene.CreateObject("Blade");
  blade.GetTransform().SetPosition({-4.0f, -3.0f, 20.0f});
  auto& trail = blade.AddComponent<engine::TrailRenderer>();
  trail.SetWidths(0.8f, 0.8f);
  trail.SetColor({0.2f, 0.3f, 1.0f, 1.0f});
  trail.SetPointLifetime(10.0f);
  world.scene.Load();
  for (int i = 0; i < 30; ++i) {
    blade.GetTransform().Translate({0.25f, 0.0f, 0.0f});
    world.scene.Frame();
  }
  int discs = 0;
  int segments = 0;
  float oldestAlpha = 1.0f;
  for (const RenderList::Instance& instance : world.Drawn()) {
    EXPECT_EQ(instance.pass, Pass::SPRITES);
    EXPECT_EQ(instance.shape, engine::PrimitiveMesh::QUAD);
    if (instance.mode == Mode::DISC) {
      ++discs;
      EXPECT_GT(instance.color.a, 0.0f);
      EXPECT_LT(instance.scale.x, 1.0f) << "a particle shrinks with age";
    } else {
      ++segments;
      EXPECT_EQ(instance.mode, Mode::UNLIT_UNFOGGED);
      oldestAlpha = std::min(oldestAlpha, instance.color.a);
    }
  }
  EXPECT_EQ(discs, 30);
  EXPECT_EQ(segments, trail.PositionCount() - 1) << "one a segment; the head is at the last point";
  EXPECT_LT(oldestAlpha, 0.1f);
}

TEST(NullRenderer, RecordsTheUIListsBesideTheScenesEveryFrame) {
  testing_support::UIScene ui;
  engine::NullRenderer& renderer = ui.scene.AddSystem<engine::NullRenderer>();
  engine::Label& label =
      engine::UIBuilder::CreateLabel(ui.Root(), "Score", engine::RectLayout::Centered({900, 200}), "42", 48.0f);
  ui.scene.Load();
  ui.Frames(1);
  ASSERT_EQ(renderer.LastUIDrawLists().size(), 1u);
  EXPECT_EQ(renderer.LastUIDrawLists()[0].Glyphs().size(), 2u);
  label.SetText("1000");
  ui.Frames(1);
  EXPECT_EQ(renderer.LastUIDrawLists()[0].Glyphs().size(), 4u);
  label.GetObject().SetActive(false);
  ui.Frames(1);
  EXPECT_TRUE(renderer.LastUIDrawLists()[0].Glyphs().empty());
  EXPECT_EQ(renderer.FramesRecorded(), 3u);
}

}  // namespace
