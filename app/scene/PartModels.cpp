#include "app/scene/PartModels.h"

#include "app/content/Looks.h"
#include "engine/animation/PartRig.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace app {

void PartModels::AddShapes(engine::SceneObject& parent, const std::vector<Content::Models::Shape>& shapes,
                           const std::vector<engine::Material*>& looks) {
  int index = 0;
  for (const Content::Models::Shape& shape : shapes) {
    engine::Material* look = shape.look < looks.size() ? looks[shape.look] : nullptr;
    Looks::AddShape(parent, "Shape" + std::to_string(index++), shape.mesh, look, shape.centre, shape.size);
  }
}

void PartModels::Build(engine::SceneObject& parent, const std::vector<Content::Models::Part>& parts,
                       const std::vector<engine::Material*>& looks, engine::PartRig* rig) {
  for (const Content::Models::Part& part : parts) {
    engine::SceneObject& joint = parent.GetScene().CreateObject(part.name, &parent);
    joint.GetTransform().SetLocalPosition(part.at);
    joint.GetTransform().SetLocalRotation(engine::Quaternion::Euler(part.rest));
    AddShapes(joint, part.shapes, looks);
    if (rig && part.swings) rig->AddSwing(joint.GetTransform(), part.swing.axis, part.swing.degrees, part.swing.phase);
    Build(joint, part.parts, looks, rig);
  }
}

void PartModels::AddShadow(engine::SceneObject& parent, float width, float depth, engine::Material* material) {
  engine::SceneObject& shadow = parent.GetScene().CreateObject("Shadow", &parent);
  // Each ring adds its colour over the smaller ones: the middle is the darkest, the rim fades out.
  for (int ring = 0; ring < SHADOW_RINGS; ++ring) {
    const float share = 1.0f - 0.22f * static_cast<float>(ring);
    Looks::AddShape(shadow, "Ring" + std::to_string(ring), engine::PrimitiveMesh::CYLINDER, material,
                    {0.0f, 0.012f + 0.004f * static_cast<float>(ring), 0.0f}, {width * share, 0.004f, depth * share});
  }
}

engine::SceneObject* PartModels::Find(engine::SceneObject& root, const std::string& name) {
  for (engine::SceneObject* child : root.Children()) {
    if (child->GetName() == name) return child;
    if (engine::SceneObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace app
