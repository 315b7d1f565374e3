#pragma once
// Looks: the drawn parts of authored objects: a primitive shape with a shared material, on an
// object or on a child of its own (placed and sized in its parent's axes), so that a collider's
// object keeps its own scale. Scenery, bodies, limbs and blades are all made of these.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace app {

class Looks {
public:
  // Draws `object` itself as the shape; nothing without a material.
  static void Draw(engine::SceneObject& object, engine::PrimitiveMesh mesh, engine::Material* material);
  // A child named `name` drawn as the shape, at `position` with `scale` in the parent's axes.
  static engine::SceneObject& AddShape(engine::SceneObject& parent, std::string name, engine::PrimitiveMesh mesh,
                                       engine::Material* material, const engine::Vector3& position, const engine::Vector3& scale);
};

}  // namespace app
