/*
 * Keeps colours and numbers in two lists searched one by one for an exact name. Writes go through
 * one helper that overwrites a match or appends a new entry. Blending and copying use the same
 * setters, so each property they write also advances the revision.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader) : Object(std::move(name)) { SetShader(shader); }

void Material::SetShader(const std::string& shader) {
  if (shader != m_shader) m_shader = shader;
  m_shaderKind = shader == SKYBOX_SHADER ? ShaderKind::SKYBOX
                 : shader == UNLIT_SHADER ? ShaderKind::UNLIT
                 : shader == BLOB_SHADER  ? ShaderKind::BLOB
                                          : ShaderKind::STANDARD;
}

// The pointer leads into the list itself, so it holds only until an append makes that list
// reallocate.
template <class T>
const Material::Property<T>* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
  for (const Property<T>& property : list) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

template <class T>
void Material::Set(std::vector<Property<T>>& list, std::string_view name, const T& value) {
  // Counts even when the new value equals the old one.
  ++m_revision;
  for (Property<T>& property : list) {
    if (property.name == name) {
      property.value = value;
      return;
    }
  }
  list.push_back({std::string(name), value});
}

void Material::SetColor(std::string_view property, const Color& value) { Set(m_colors, property, value); }
void Material::SetFloat(std::string_view property, float value) { Set(m_floats, property, value); }

Color Material::GetColor(std::string_view property) const {
  const Property<Color>* found = Find(m_colors, property);
  return found ? found->value : Color::White();
}

float Material::GetFloat(std::string_view property) const {
  const Property<float>* found = Find(m_floats, property);
  return found ? found->value : 0.0f;
}

// Tells a property set to white from a missing one, which GetColor answers alike.
bool Material::HasColor(std::string_view property) const { return Find(m_colors, property) != nullptr; }
bool Material::HasFloat(std::string_view property) const { return Find(m_floats, property) != nullptr; }

void Material::Lerp(const Material& from, const Material& to, float t) {
  if (m_shader != from.m_shader) SetShader(from.m_shader);
  for (const Property<Color>& start : from.m_colors) {
    const Property<Color>* end = Find(to.m_colors, start.name);
    SetColor(start.name, end ? Color::Lerp(start.value, end->value, t) : start.value);
  }
  for (const Property<float>& start : from.m_floats) {
    const Property<float>* end = Find(to.m_floats, start.name);
    // t is not clamped here: from 2 to 6 gives 3 at t = 0.25 and 8 at t = 1.5.
    SetFloat(start.name, end ? start.value + (end->value - start.value) * t : start.value);
  }
  // Looks in from, not in this material: a target reused for many blends already holds the name,
  // and testing that would leave its old value in place.
  for (const Property<Color>& end : to.m_colors) {
    if (!Find(from.m_colors, end.name)) SetColor(end.name, end.value);
  }
  for (const Property<float>& end : to.m_floats) {
    if (!Find(from.m_floats, end.name)) SetFloat(end.name, end.value);
  }
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Copying onto itself would change no value yet still advance the revision.
  if (&source == this) return;
  SetShader(source.m_shader);
  for (const Property<Color>& property : source.m_colors) SetColor(property.name, property.value);
  for (const Property<float>& property : source.m_floats) SetFloat(property.name, property.value);
}

}  // namespace engine
