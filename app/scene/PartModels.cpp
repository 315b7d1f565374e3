/*
 * Turns the authored part tree into scene objects by recursion: Build places a joint under its
 * parent, hangs its shapes on it, registers its swing, then descends into its child parts.
 * Transforms are local, so a moving joint carries everything below it. Find relies on the names
 * Build gave the joints.
 */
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
    // With 3 looks, an index of 3 gives a null material rather than a read past the end.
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
    // Without a rig the joints are still built, but nothing swings.
    if (rig && part.swings) rig->AddSwing(joint.GetTransform(), part.swing.axis, part.swing.degrees, part.swing.phase);
    Build(joint, part.parts, looks, rig);
  }
}

void PartModels::AddShadow(engine::SceneObject& parent, float width, float depth, engine::Material* material) {
  // One quad lying on the road, drawn as a blob that fades smoothly from the middle: no ring edges.
  engine::SceneObject& shadow = Looks::AddShape(parent, "Shadow", engine::PrimitiveMesh::QUAD, material, {0.0f, SHADOW_LIFT, 0.0f},
                                                {width * SHADOW_SPREAD, depth * SHADOW_SPREAD, 1.0f});
  // The quarter turn lays the quad's y along z: width 1, depth 2 cover 1.3 by 2.6.
  shadow.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

// Depth first, so the first match wins among duplicates; root's own name is not tested.
engine::SceneObject* PartModels::Find(engine::SceneObject& root, const std::string& name) {
  for (engine::SceneObject* child : root.Children()) {
    if (child->GetName() == name) return child;
    if (engine::SceneObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace app
