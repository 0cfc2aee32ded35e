/*
 * Runs one layout check at two screen sizes over the shop built from the game's own content. It
 * opens the shop, clicks through four tabs and measures where rows, pictures and labels land in
 * screen pixels, then goes round the tabs again in three languages and ends with the purchase
 * popup. The helpers share OnScreen, which turns a laid-out object into a pixel box, and the
 * renderer made by the base fixture, which supplies the text sizes. The order matters: the popup
 * is opened from a row on the power-up tab, which is the tab the language loop leaves open.
 */
#include "game/scene/shop_screen.h"

#include <cstdlib>
#include <vector>

#include "game/screens/ui_store_equippable_holder.h"
#include "game/screens/ui_store_pack_holder.h"
#include "platform/ui/image.h"
#include "shop_screen_fixture.h"
#include "ui_states/ui_aspect_ratio_service.h"

namespace vellomar {
namespace {

// The shop with the game's own items and pictures, drawn by the software renderer on a phone
// and on a tablet. Set VELLOMAR_SHOT_DIR to keep each tab as a PNG.
struct Phone {
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
};
// The two shapes differ as well as the sizes: the phone's width is 0.5625 of its height, the
// tablet's 0.75, so a layout that suits one can still crowd or spill on the other.
struct Tablet {
  static constexpr int kWidth = 1536;
  static constexpr int kHeight = 2048;
};

template <class Size>
class ShopScreenLayoutTest : public ShopScreenTest {
 protected:
  // The RealContent constructor must be the one called: it creates the renderer, while the default
  // one leaves _renderer null, and ExpectLabelsFit and Keep use it without a check.
  ShopScreenLayoutTest() : ShopScreenTest(RealContent{Size::kWidth, Size::kHeight}) {
    ServiceProvider::GetService<UIAspectRatioService>()->Initialize(AspectRatioConfig{});
    Data().set_diamonds(130);
    Save().UpdateDiamondCount(0);
    AdReady();
  }

  struct Box {
    Vec2 low;
    Vec2 high;
    // Half a pixel of slack on each side absorbs rounding: against a screen starting at 0, a left
    // edge at -0.4 is inside and one at -0.6 is not.
    bool Inside(const Box& outer) const {
      constexpr float kPixel = 0.5f;
      return low.x >= outer.low.x - kPixel && low.y >= outer.low.y - kPixel &&
             high.x <= outer.high.x + kPixel && high.y <= outer.high.y + kPixel;
    }
    // Here the slack works the other way, so boxes must share more than half a pixel on both axes.
    // A card ending at 300 and the next one starting at 300 only touch, since 300 < 299.5 is
    // false.
    bool Overlaps(const Box& other) const {
      return low.x < other.high.x - 0.5f && other.low.x < high.x - 0.5f && low.y < other.high.y - 0.5f &&
             other.low.y < high.y - 0.5f;
    }
  };
  // Corners 0 and 2 are diagonal opposites and become the low and high ends. The object needs a
  // RectTransform and a Canvas above it or on it, because neither the cast nor the pointer is
  // checked.
  Box OnScreen(GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    const auto corners = static_cast<RectTransform&>(object.transform()).GetWorldCorners();
    return {canvas->WorldToScreen(corners[0].xy()), canvas->WorldToScreen(corners[2].xy())};
  }

  // Every active row of the page: inside the page, apart from the others, with its picture and
  // its shown buttons inside the card.
  void ExpectTidyPage(const std::string& tab) {
    GameObject& content = Find("Shop/Pages/" + tab + "/Content");
    const Box page = OnScreen(Find("Shop/Pages/" + tab));
    std::vector<Box> rows;
    for (Transform* child : content.transform().children()) {
      GameObject& row = child->gameObject();
      if (!row.activeSelf()) continue;
      const Box card = OnScreen(row);
      EXPECT_TRUE(card.Inside(page)) << tab << "/" << row.name();
      // A card is stored only after this loop, so each pair is compared once and no card is
      // compared with itself.
      for (const Box& other : rows) EXPECT_FALSE(card.Overlaps(other)) << tab << "/" << row.name();
      rows.push_back(card);
      for (Transform* part : row.transform().children()) {
        if (!part->gameObject().activeSelf()) continue;
        EXPECT_TRUE(OnScreen(part->gameObject()).Inside(card))
            << row.name() << "/" << part->gameObject().name();
      }
      // Find throws when the path leads nowhere, so a row without an icon object ends the test
      // here, while an icon without a valid picture is recorded and the loop goes on.
      EXPECT_TRUE(Find("Shop/Pages/" + tab + "/Content/" + row.name() + "/IconWell/Icon")
                      .template GetComponent<Image>()
                      ->sprite()
                      .valid())
          << row.name();
    }
    // A page with no active rows would pass all the checks above, so a minimum count is required
    // too.
    EXPECT_GE(rows.size(), 3u) << tab;
  }

  // Every label shown under `object` is drawn within its rectangle.
  void ExpectLabelsFit(GameObject& object) {
    // A hidden object ends the walk for its whole subtree. If the object first passed in is
    // hidden, nothing is measured and nothing fails.
    if (!object.activeSelf()) return;
    if (const Text* label = object.GetComponent<Text>(); label != nullptr && !label->text().empty()) {
      const Box box = OnScreen(object);
      // The font size is in canvas units and the box in screen pixels, so the size is scaled
      // first: 40 at a scale factor of 1.5 is measured as 60.
      const float scale = object.GetComponentInParent<Canvas>()->scaleFactor();
      const Vec2 measured =
          _renderer->MeasureText(label->text(), static_cast<float>(label->fontSize()) * scale);
      EXPECT_LE(measured.x, box.high.x - box.low.x + 1.f) << object.name() << " '" << label->text() << "'";
      EXPECT_LE(measured.y, box.high.y - box.low.y + 1.f) << object.name() << " '" << label->text() << "'";
    }
    for (Transform* child : object.transform().children()) ExpectLabelsFit(child->gameObject());
  }

  // Does nothing unless the folder is set. The size in the name keeps the two runs apart, as in
  // shop_popup_1080x1920.png.
  void Keep(const std::string& name) {
    const char* folder = std::getenv("VELLOMAR_SHOT_DIR");
    if (folder == nullptr) return;
    const std::string file = std::string(folder) + "/shop_" + name + "_" + std::to_string(Size::kWidth) +
                             "x" + std::to_string(Size::kHeight) + ".png";
    EXPECT_TRUE(_renderer->SaveScreenshot(file)) << file;
  }
};

using Sizes = ::testing::Types<Phone, Tablet>;
// The fixture is a template, which is why the test body reaches inherited members through this->.
TYPED_TEST_SUITE(ShopScreenLayoutTest, Sizes);

TYPED_TEST(ShopScreenLayoutTest, EveryTabFitsTheScreenWithItsPictures) {
  this->OpenShop(ShopTabs::DIAMONDS);
  const auto screen =
      typename TestFixture::Box{{0.f, 0.f}, {float(TypeParam::kWidth), float(TypeParam::kHeight)}};
  EXPECT_TRUE(this->OnScreen(this->Find("Shop/Header/BackButton")).Inside(screen));
  EXPECT_TRUE(this->OnScreen(this->Find("Shop/Tabs/PowerUpButton")).Inside(screen));
  const struct {
    const char* button;
    const char* tab;
  } tabs[] = {{"DiamondsButton", "DiamondTab"},
              {"SkinsButton", "SkinsTab"},
              {"RacketButton", "RacketTab"},
              {"PowerUpButton", "PowerUpTab"}};
  for (const auto& tab : tabs) {
    this->Click(this->Find(std::string("Shop/Tabs/") + tab.button));
    this->Frames(1);
    this->ExpectTidyPage(tab.tab);
    this->Keep(tab.tab);
  }
  // In every language, on every tab, no label runs out of its button or card.
  ASSERT_GT(this->_renderer->MeasureText("Shop", 40.f).x, 0.f) << "no font to measure with";
  auto* localization = ServiceProvider::GetService<LocalizationService>();
  for (int language = 0; language < 3; ++language) {
    localization->SetLocale(language, false);
    for (const auto& tab : tabs) {
      this->Click(this->Find(std::string("Shop/Tabs/") + tab.button));
      SCOPED_TRACE(std::string(tab.tab) + " in language " + std::to_string(language));
      this->ExpectLabelsFit(this->_shop->gameObject());
    }
  }
  localization->SetLocale(0, false);
  // The confirmation over the shop.
  this->Click(this->Find("Shop/Pages/PowerUpTab/Content/PowerUp_Split3/BuyDiamonds"));
  // Panels look at the UI states one frame in ten, so the popup can be up to that late after the
  // click.
  this->Frames(this->kPanelFrames);
  ASSERT_TRUE(this->PopupShown());
  EXPECT_TRUE(this->OnScreen(this->Find("ShopPopup/Window")).Inside(screen));
  EXPECT_TRUE(this->_popup->ImgReward->sprite().valid());
  this->ExpectLabelsFit(this->_popup->gameObject());
  this->Keep("popup");
}

}  // namespace
}  // namespace vellomar
