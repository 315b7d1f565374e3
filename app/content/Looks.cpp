/*
 * Attaches a mesh renderer with a shared material to an object, or to a new child that AddShape
 * makes, places and sizes first.
 */
#include "app/content/Looks.h"

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace app {

void Looks::Draw(engine::SceneObject& object, engine::PrimitiveMesh mesh, engine::Material* material) {
  if (!material) return;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.m_mesh = mesh;
  renderer.SetSharedMaterial(material);
}

engine::SceneObject& Looks::AddShape(engine::SceneObject& parent, std::string name, engine::PrimitiveMesh mesh,
                                     engine::Material* material, const engine::Vector3& position, const engine::Vector3& scale) {
  // The child is made, placed and returned even when the material is null; it then has no
  // renderer.
  engine::SceneObject& shape = parent.GetScene().CreateObject(std::move(name), &parent);
  shape.GetTransform().SetLocalPosition(position);
  shape.GetTransform().SetLocalScale(scale);
  Draw(shape, mesh, material);
  return shape;
}

}  // namespace app
