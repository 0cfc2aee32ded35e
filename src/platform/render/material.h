#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"

namespace vellomar {

// Named texture and colour properties read when something is drawn with the material.
// Copying a material copies its properties; textures are shared, not duplicated.
class Material {
 public:
  // The texture property a gradient material colours from.
  static constexpr std::string_view kGradientTextureProperty = "_GradientTexture";
  // The colour property every material multiplies into what it draws (white when unset).
  static constexpr std::string_view kColorProperty = "_Color";

  Material() = default;
  explicit Material(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }

  void SetTexture(std::string_view property, std::shared_ptr<const Texture2D> texture);
  // Null when the property is unset.
  const Texture2D* GetTexture(std::string_view property) const;
  bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }

  void SetColor(std::string_view property, const Color& color);
  Color GetColor(std::string_view property) const;  // white when unset
  bool HasColor(std::string_view property) const;

  // The colour drawn for a tint at gradient parameter t in [0, 1] (for a block, how far
  // across its panel it stands): tint × "_Color" × the gradient texture sampled at t, when
  // the material has one.
  Color Shade(const Color& tint, float t) const;

 private:
  std::string _name;
  std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> _textures;
  std::map<std::string, Color, std::less<>> _colors;
  // What Shade reads, kept beside the maps: it runs for every block of every frame. A copy's
  // pointer stays good, as the copy shares the texture.
  Color _shadeColor = Color::White();
  const Texture2D* _gradient = nullptr;
};

}  // namespace vellomar
