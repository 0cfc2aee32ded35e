/*
 * Follows a colour from gradient keys to a shaded result. A gradient blends between its keys, a
 * texture stores it as a one-row strip, and a material looks up that strip by a parameter and
 * multiplies in its own colour.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/render/gradient.h"

namespace vellomar {
namespace {

// The tolerance is finer than one 8-bit step, 1 / 255 or about 0.004.
void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-3f);
  EXPECT_NEAR(got.g, want.g, 1e-3f);
  EXPECT_NEAR(got.b, want.b, 1e-3f);
  EXPECT_NEAR(got.a, want.a, 1e-3f);
}

const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};

TEST(Gradient, EvaluatesBetweenKeysGivenInAnyOrder) {
  const Gradient gradient({{1.f, kBlue}, {0.f, kRed}, {0.5f, kGreen}});
  struct Case {
    float t;
    Color expected;
  };
  // At 0.25 the value is halfway between red at 0 and green at 0.5, so half of each. Outside the
  // keys the end colours hold.
  const Case cases[] = {{-1.f, kRed},
                        {0.f, kRed},
                        {0.25f, {0.5f, 0.5f, 0.f, 1.f}},
                        {0.5f, kGreen},
                        {0.75f, {0.f, 0.5f, 0.5f, 1.f}},
                        {1.f, kBlue},
                        {2.f, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColor(gradient.Evaluate(c.t), c.expected);
  }
  // Without keys the result is white, which leaves a colour multiplied by it unchanged.
  ExpectColor(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Texture2D, GradientTextureHoldsEvenSamplesEndToEnd) {
  const Gradient gradient({{0.f, kRed}, {1.f, kBlue}});
  const Texture2D texture = Texture2D::FromGradient(gradient, 256);
  EXPECT_EQ(texture.width(), 256);
  EXPECT_EQ(texture.height(), 1);
  ExpectColor(texture.GetPixel(0, 0), kRed);
  ExpectColor(texture.GetPixel(255, 0), kBlue);
  // Texel i samples the gradient at i / 255, so both ends are hit exactly and texel 51 sits at
  // 0.2.
  ExpectColor(texture.GetPixel(51, 0), Lerp(kRed, kBlue, 51.f / 255.f));
  // Outside the texture the edge repeats.
  ExpectColor(texture.GetPixel(-4, 3), kRed);
  ExpectColor(texture.GetPixel(900, 0), kBlue);
}

TEST(Texture2D, BilinearSampleBlendsNeighbouringTexels) {
  Texture2D texture(2, 1);
  texture.SetPixel(0, 0, kRed);
  texture.SetPixel(1, 0, kBlue);
  // The two texel centres lie at 0.25 and 0.75, so 0.5 is an even mix, and 0 holds the first texel
  // instead of wrapping to blue.
  ExpectColor(texture.GetPixelBilinear(0.25f, 0.5f), kRed);
  ExpectColor(texture.GetPixelBilinear(0.5f, 0.5f), Lerp(kRed, kBlue, 0.5f));
  ExpectColor(texture.GetPixelBilinear(0.75f, 0.5f), kBlue);
  ExpectColor(texture.GetPixelBilinear(0.f, 0.f), kRed);
}

TEST(Material, PropertiesAreNamedAndCopiesShareTextures) {
  Material material("Block");
  EXPECT_EQ(material.GetTexture(Material::kGradientTextureProperty), nullptr);
  // An unset colour reads as white, so only HasColor tells it from one set to white.
  EXPECT_EQ(material.GetColor("_Tint"), Color::White());
  EXPECT_FALSE(material.HasColor("_Tint"));

  auto gradient =
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, kRed}, {1.f, kBlue}}), 256));
  material.SetTexture("_GradientTexture", gradient);
  material.SetColor("_Tint", kGreen);
  Material copy = material;
  // The same pointer shows that copying a material does not duplicate the pixels.
  EXPECT_EQ(copy.GetTexture("_GradientTexture"), gradient.get());
  EXPECT_EQ(copy.GetColor("_Tint"), kGreen);

  // A copy changed later leaves the original alone.
  copy.SetTexture("_GradientTexture", nullptr);
  EXPECT_FALSE(copy.HasTexture("_GradientTexture"));
  EXPECT_TRUE(material.HasTexture("_GradientTexture"));
  EXPECT_EQ(material.name(), "Block");
}

TEST(Material, ShadePicksTheGradientColourByParameter) {
  Material plain;
  ExpectColor(plain.Shade({0.5f, 0.5f, 0.5f, 1.f}, 0.9f), {0.5f, 0.5f, 0.5f, 1.f});

  Material gradient;
  gradient.SetTexture(
      Material::kGradientTextureProperty,
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, kRed}, {1.f, kBlue}}), 256)));
  ExpectColor(gradient.Shade(Color::White(), 0.f), kRed);
  ExpectColor(gradient.Shade(Color::White(), 1.f), kBlue);
  // No texel holds the midpoint: 127 and 128 each miss it by about 0.002, beyond the tolerance, so
  // neither alone would pass.
  ExpectColor(gradient.Shade(Color::White(), 0.5f), Lerp(kRed, kBlue, 0.5f));
  gradient.SetColor(Material::kColorProperty, {1.f, 1.f, 1.f, 0.5f});
  // The input, gradient and material colours multiply per channel: red is 0.5 * 1 * 1 and alpha 1
  // * 1 * 0.5.
  ExpectColor(gradient.Shade({0.5f, 1.f, 1.f, 1.f}, 0.f), {0.5f, 0.f, 0.f, 0.5f});

  // A copy shades alike; replaced or removed afterwards, the gradient shades as it now is.
  const Material copy = gradient;
  gradient.SetTexture(
      Material::kGradientTextureProperty,
      std::make_shared<const Texture2D>(Texture2D::FromGradient(Gradient({{0.f, kGreen}}), 256)));
  // The half alpha set earlier stays when the texture is replaced.
  ExpectColor(gradient.Shade(Color::White(), 0.f), {0.f, 1.f, 0.f, 0.5f});
  ExpectColor(copy.Shade(Color::White(), 0.f), {1.f, 0.f, 0.f, 0.5f});
  gradient.SetTexture(Material::kGradientTextureProperty, nullptr);
  gradient.SetColor(Material::kColorProperty, kBlue);
  ExpectColor(gradient.Shade(Color::White(), 0.f), kBlue);
}

}  // namespace
}  // namespace vellomar
