#pragma once
// A material: the name of its shader and its named colour and number properties. Renderers share
// one material, or take their own copy of it (MeshRenderer::GetMaterial). Blending (Lerp) sets each
// property to the linear interpolation of the same property in two reference materials that use the
// same shader, as day and night looks do. Plain state: the OpenGL backend reads it when it draws.
// Changing an existing property never allocates; a property is added the first time it is set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

class Material : public Object {
public:
  static constexpr const char* MAIN_COLOR = "_Color";  // the colour most shaders tint with
  static constexpr const char* DEFAULT_SHADER = "Standard";  // lit by the sun and the ambient light, fogged
  static constexpr const char* UNLIT_SHADER = "Unlit";        // its colour as it is, fogged (glowing things)
  static constexpr const char* SKYBOX_SHADER = "Skybox";      // behind everything, neither lit nor fogged
  // A soft round blob across a quad, its colour at the middle fading smoothly to nothing at the
  // rim (a shadow on the ground): unlit, fogged.
  static constexpr const char* BLOB_SHADER = "Blob";

  // How a renderer shades a material, known from its shader's name when the name is set (any
  // other name than those above shades as the default).
  enum class ShaderKind : std::uint8_t { STANDARD, UNLIT, SKYBOX, BLOB };

  explicit Material(std::string name = {}, std::string shader = DEFAULT_SHADER);

  const std::string& Shader() const { return m_shader; }
  ShaderKind GetShaderKind() const { return m_shaderKind; }

  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;  // white when absent
  bool HasColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when absent
  bool HasFloat(std::string_view property) const;
  Color GetMainColor() const { return GetColor(MAIN_COLOR); }
  void SetMainColor(const Color& value) { SetColor(MAIN_COLOR, value); }

  // Every colour and number property of `from` takes its blend with the same property of `to` at t
  // (0: from, 1: to); a property that `to` lacks keeps from's value. Properties of `to` alone are
  // taken as they are. The shader becomes from's.
  void Lerp(const Material& from, const Material& to, float t);
  // Takes the shader and every property of `source` (its own other properties stay).
  void CopyPropertiesFromMaterial(const Material& source);

  std::size_t ColorCount() const { return m_colors.size(); }
  std::size_t FloatCount() const { return m_floats.size(); }
  const std::string& ColorName(std::size_t index) const { return m_colors[index].name; }
  const std::string& FloatName(std::size_t index) const { return m_floats[index].name; }
  // Grows with every change: a renderer uploads the material again when it differs from the last seen.
  std::uint64_t Revision() const { return m_revision; }

private:
  template <class T>
  struct Property {
    std::string name;
    T value{};
  };
  template <class T>
  static const Property<T>* Find(const std::vector<Property<T>>& list, std::string_view name);
  template <class T>
  void Set(std::vector<Property<T>>& list, std::string_view name, const T& value);

  void SetShader(const std::string& shader);

  std::string m_shader;
  ShaderKind m_shaderKind = ShaderKind::STANDARD;
  std::vector<Property<Color>> m_colors;
  std::vector<Property<float>> m_floats;
  std::uint64_t m_revision = 0;
};

}  // namespace engine
