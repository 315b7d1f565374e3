#pragma once
// Draws a primitive mesh with a material. It shares an authored material (SetSharedMaterial) until
// something asks for its own copy (GetMaterial): from then on it draws the copy, which it owns, so a
// change to it touches this renderer alone. Plain state for the backend; raises and hears nothing.
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class PrimitiveMesh { CUBE, SPHERE, CYLINDER, QUAD };

class MeshRenderer : public Component {
public:
  PrimitiveMesh m_mesh = PrimitiveMesh::CUBE;  // a unit shape, sized by the object's scale

  void SetSharedMaterial(Ref<Material> material);  // drops any own copy
  Material* SharedMaterial() const { return m_shared.Get(); }
  // This renderer's own copy of its shared material, made on the first call (an empty material
  // without a shared one); later calls return the same copy.
  Material& GetMaterial();
  bool HasOwnMaterial() const { return m_own != nullptr; }
  Material* DrawnMaterial() const { return m_own ? m_own.get() : m_shared.Get(); }  // may be nullptr

private:
  Ref<Material> m_shared;
  std::unique_ptr<Material> m_own;
};

}  // namespace engine
