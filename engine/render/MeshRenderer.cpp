/*
 * Switches a renderer between a shared material and a copy it owns, which GetMaterial makes only
 * when first asked.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(Ref<Material> material) {
  m_shared = material;
  // References that GetMaterial returned earlier dangle after this reset.
  m_own.reset();
}

Material& MeshRenderer::GetMaterial() {
  if (!m_own) {
    const Material* shared = m_shared.Get();
    m_own = std::make_unique<Material>((shared ? shared->GetName() : GetObject().GetName()) + " (Instance)",
                                       shared ? shared->Shader() : Material::DEFAULT_SHADER);
    // The constructor took only name and shader; the properties follow here.
    if (shared) m_own->CopyPropertiesFromMaterial(*shared);
  }
  return *m_own;
}

}  // namespace engine
