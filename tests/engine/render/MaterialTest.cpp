/*
 * Blends materials and reads the result back, checks what unset properties return, and follows one
 * shared material through two renderers. The blend tests build their two source looks anew, so a
 * blend that wrote into a source could not disturb a later case. The renderer test depends on call
 * order: the shared material is assigned first, and asking for the renderer's own one then splits
 * off a copy.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

using engine::Color;
using engine::Material;

namespace {

// Two looks of one shader: a colour and a number each, plus a property only one of them has.
struct Looks {
  Material day{"Day"};
  Material night{"Night"};
  Looks() {
    day.SetColor("_Color", {1.0f, 0.8f, 0.6f, 1.0f});
    day.SetFloat("_Glossiness", 0.2f);
    day.SetFloat("_DayOnly", 3.0f);
    night.SetColor("_Color", {0.0f, 0.2f, 0.4f, 0.5f});
    night.SetFloat("_Glossiness", 0.6f);
    night.SetColor("_NightOnly", {0.1f, 0.1f, 0.1f, 1.0f});
  }
};

TEST(MaterialTest, ABlendInterpolatesEveryColourAndNumberOfTheTwoLooks) {
  const struct {
    float step;
    Color color;
    float glossiness;
  } cases[] = {
      {0.0f, {1.0f, 0.8f, 0.6f, 1.0f}, 0.2f},
      {0.5f, {0.5f, 0.5f, 0.5f, 0.75f}, 0.4f},
      {1.0f, {0.0f, 0.2f, 0.4f, 0.5f}, 0.6f},
  };
  for (const auto& c : cases) {
    Looks looks;
    Material live("Live");
    // At step 0.5 red goes from 1.0 to 0.0 and lands on 0.5, alpha from 1.0 to 0.5 gives 0.75, and
    // glossiness from 0.2 to 0.6 gives 0.4.
    live.Lerp(looks.day, looks.night, c.step);
    const Color color = live.GetMainColor();
    EXPECT_NEAR(color.r, c.color.r, 1e-6f) << c.step;
    EXPECT_NEAR(color.g, c.color.g, 1e-6f) << c.step;
    EXPECT_NEAR(color.b, c.color.b, 1e-6f) << c.step;
    EXPECT_NEAR(color.a, c.color.a, 1e-6f) << c.step;
    EXPECT_NEAR(live.GetFloat("_Glossiness"), c.glossiness, 1e-6f) << c.step;
    // A property of one look alone is taken as it is, whatever the step.
    EXPECT_EQ(live.GetFloat("_DayOnly"), 3.0f) << c.step;
    EXPECT_EQ(live.GetColor("_NightOnly"), (Color{0.1f, 0.1f, 0.1f, 1.0f})) << c.step;
  }
}

TEST(MaterialTest, ABlendOfAMaterialWithItselfCopiesItAndLeavesTheSourcesAlone) {
  Looks looks;
  Material live("Live", "Other");
  live.SetFloat("_Own", 9.0f);
  // Both ends are the same look, so the step has no influence and the result must be night's own
  // values.
  live.Lerp(looks.night, looks.night, 1.0f);
  EXPECT_EQ(live.Shader(), looks.night.Shader());
  EXPECT_EQ(live.GetMainColor(), looks.night.GetMainColor());
  EXPECT_EQ(live.GetFloat("_Own"), 9.0f) << "the live material's other properties stay";
  EXPECT_EQ(looks.day.GetMainColor(), (Color{1.0f, 0.8f, 0.6f, 1.0f}));
  EXPECT_FALSE(looks.day.HasColor("_NightOnly"));
}

TEST(MaterialTest, AbsentPropertiesReadAsWhiteAndZero) {
  const Material empty;
  // White and zero can also be stored values, so HasColor is what tells an unset colour from one
  // set to white.
  EXPECT_EQ(empty.GetColor("_Color"), Color::White());
  EXPECT_EQ(empty.GetFloat("_Glossiness"), 0.0f);
  EXPECT_FALSE(empty.HasColor("_Color"));
}

TEST(MeshRendererTest, ItsOwnMaterialIsACopyThatLeavesTheSharedOneAndOtherRenderersAlone) {
  engine::Scene scene;
  Material shared("Bark");
  shared.SetMainColor({0.3f, 0.2f, 0.1f, 1.0f});
  auto& first = scene.CreateObject("First").AddComponent<engine::MeshRenderer>();
  auto& second = scene.CreateObject("Second").AddComponent<engine::MeshRenderer>();
  first.SetSharedMaterial(&shared);
  second.SetSharedMaterial(&shared);

  Material& own = first.GetMaterial();
  EXPECT_EQ(&first.GetMaterial(), &own) << "one copy, made once";
  EXPECT_EQ(own.GetMainColor(), shared.GetMainColor());
  own.SetMainColor(Color::Red());
  EXPECT_EQ(shared.GetMainColor(), (Color{0.3f, 0.2f, 0.1f, 1.0f}));
  EXPECT_EQ(first.DrawnMaterial(), &own);
  // The second renderer still points at the shared object itself, so a change to that object would
  // show in it but no longer in the first.
  EXPECT_EQ(second.DrawnMaterial(), &shared);
}

}  // namespace
