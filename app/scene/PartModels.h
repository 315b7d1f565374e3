#pragma once
// Builds the drawn models of models.json: a tree of jointed parts, each a scene object placed at its
// joint with its shapes as children, whose swings a PartRig drives; the soft blob shadow under a
// body (rings of a see-through disc, densest in the middle); shapes in a list.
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
  static constexpr int SHADOW_RINGS = 3;

  // `looks`: the material of each of Models::looks, by index.
  static void Build(engine::SceneObject& parent, const std::vector<Content::Models::Part>& parts,
                    const std::vector<engine::Material*>& looks, engine::PartRig* rig);
  static void AddShapes(engine::SceneObject& parent, const std::vector<Content::Models::Shape>& shapes,
                        const std::vector<engine::Material*>& looks);
  // Under `parent` standing on the road: an ellipse `width` by `depth`, in `material` (see-through).
  static void AddShadow(engine::SceneObject& parent, float width, float depth, engine::Material* material);
  // The part of that name among `root`'s descendants; nullptr when none.
  static engine::SceneObject* Find(engine::SceneObject& root, const std::string& name);
};

}  // namespace app
