/*
 * Keeps properties in maps by name, with copies of the two that Shade uses. The setters update map
 * and copy together; a change to a map that bypassed them would leave Shade drawing the old value.
 */
#include "platform/render/material.h"

namespace vellomar {

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture2D> texture) {
  // Read before the move below empties the pointer. The map's shared_ptr keeps the texture alive
  // for this raw one, and setting null turns the gradient off.
  if (property == kGradientTextureProperty) _gradient = texture.get();
  const auto found = _textures.find(property);
  if (found != _textures.end()) {
    found->second = std::move(texture);
  } else {
    // A string is built only for a new property; the lookup takes the view as it is.
    _textures.emplace(std::string(property), std::move(texture));
  }
}

const Texture2D* Material::GetTexture(std::string_view property) const {
  const auto found = _textures.find(property);
  return found == _textures.end() ? nullptr : found->second.get();
}

void Material::SetColor(std::string_view property, const Color& color) {
  if (property == kColorProperty) _shadeColor = color;
  const auto found = _colors.find(property);
  if (found != _colors.end()) {
    found->second = color;
  } else {
    _colors.emplace(std::string(property), color);
  }
}

Color Material::GetColor(std::string_view property) const {
  const auto found = _colors.find(property);
  return found == _colors.end() ? Color::White() : found->second;
}

bool Material::HasColor(std::string_view property) const { return _colors.find(property) != _colors.end(); }

Color Material::Shade(const Color& tint, float t) const {
  Color result = tint * _shadeColor;
  if (_gradient != nullptr) result = result * _gradient->GetPixelBilinear(t, 0.5f);
  return result;
}

}  // namespace vellomar
