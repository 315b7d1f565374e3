#pragma once
// Builds the drawn models of models.json: a tree of jointed parts, each a scene object placed at its
// joint with its shapes as children, whose swings a PartRig drives; the soft blob shadow under a
// body (a blob densest in the middle that fades out smoothly); shapes in a list.
#include <string>
#include <vector>

#include "app/content/Content.h"

namespace engine {
class Material;
class PartRig;
class SceneObject;
}  // namespace engine

namespace app {

class PartModels {
public:
  static constexpr float SHADOW_LIFT = 0.012f;  // above the road, metres: no fight with its surface
  // The blob fades to nothing at its rim, so it spreads a little beyond the ellipse it darkens.
  static constexpr float SHADOW_SPREAD = 1.3f;

  // `looks`: the material of each of Models::looks, by index.
  static void Build(engine::SceneObject& parent, const std::vector<Content::Models::Part>& parts,
                    const std::vector<engine::Material*>& looks, engine::PartRig* rig);
  static void AddShapes(engine::SceneObject& parent, const std::vector<Content::Models::Shape>& shapes,
                        const std::vector<engine::Material*>& looks);
  // Under `parent` standing on the road: an ellipse `width` by `depth`, in `material` (a blob
  // material: Material::BLOB_SHADER).
  static void AddShadow(engine::SceneObject& parent, float width, float depth, engine::Material* material);
  // The part of that name among `root`'s descendants; nullptr when none.
  static engine::SceneObject* Find(engine::SceneObject& root, const std::string& name);
};

}  // namespace app
