/*
 * Stores surface values by property name, with "_Color" redirected to the public color field so
 * that both routes see one value. Other colours, floats and keywords live in their own containers.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(std::string_view property, Color c) {
  if (property == kColor) {
    color = c;
    return;
  }
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColor) return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}

// True for "_EmissionColor" even before it is set, because the colour map starts with that entry.
bool Material::HasProperty(std::string_view property) const {
  return property == kColor || colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

// Setting the emission colour alone changes nothing here until the keyword is enabled.
Color Material::emission() const {
  if (!IsKeywordEnabled(kEmissionKeyword)) return Color::black();
  return GetColor(kEmissionColor);
}

}  // namespace engine
