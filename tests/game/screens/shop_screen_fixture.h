#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/scene/event_service.h"
#include "game/data/localization_service.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/game_store_service.h"
#include "game/scene/shop_screen.h"
#include "game/screens/shop_tabs.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_shop_popup.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/render_system.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/localization_library.h"
#include "platform/sdk/localization_string_tables.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/finger_click.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

// The real shop screen and popup on a headless canvas with the real event system and UI state
// machine, over the real store on a memory store, a fake clock and a scripted ad SDK. The
// configuration is made in code so each test knows its prices and limits.
class ShopScreenTest : public EconomyTest {
 protected:
  // Frames for a state change to reach the panels (they look on one frame in ten).
  static constexpr int kPanelFrames = 11;

  // The game's own content, pictures and a software renderer, on a screen of this size.
  struct RealContent {
    int width = 1080;
    int height = 1920;
  };

  ShopScreenTest() {
    InstallTestEconomy();
    Compose(1080, 1920);
  }
  explicit ShopScreenTest(RealContent content) : _assetRoot(Assets::Root()) {
    Assets::SetRoot(VELLOMAR_SOURCE_ASSETS);
    GlobalConfig::Install(nullptr);
    _atlas = &_world.scene.AddSystem<SpriteAtlas>();
    AddGeneratedSprites(*_atlas);
    _atlas->AddPngFolder(std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "sprites");
    _renderer = std::make_unique<SoftwareRenderer>(*_atlas, content.width, content.height);
    RenderSystem::Install(_world.scene, *_renderer, *_atlas);
    Compose(content.width, content.height);
  }
  ~ShopScreenTest() override {
    _world.scene.DestroyAll();
    UIShop::SetNextTab(ShopTabs::DIAMONDS);
    Screen::Reset();
    Localization::Install(nullptr);
    if (_assetRoot) Assets::SetRoot(*_assetRoot);
  }

  void InstallTestEconomy() {
    TestEconomy economy;
    ShopConfig& pages = economy.config->ShopConfig;
    TestEconomy::On(pages.SkinsPage, economy.Add("Ball_Classic", RewardType::Ball));
    Reward& ruby = economy.Add("Ball_Ruby", RewardType::Ball);
    ruby.Cost = 50;
    TestEconomy::On(pages.SkinsPage, ruby);
    Reward& gold = economy.Add("Ball_Gold", RewardType::Ball);
    gold.Cost = 200;
    TestEconomy::On(pages.SkinsPage, gold);

    TestEconomy::On(pages.RacketPage, economy.Add("Paddle_Classic", RewardType::Paddle));
    Reward& neon = economy.Add("Paddle_Neon", RewardType::Paddle);
    neon.IsAdPurchase = true;
    TestEconomy::On(pages.RacketPage, neon);

    Reward& daily = economy.Add("Diamonds_Daily", RewardType::Diamond, 25);
    daily.IsAdPurchase = true;
    daily.DailyLimit = 2;
    TestEconomy::On(pages.DiamondPage, daily);
    Reward& video = economy.Add("Diamonds_Video", RewardType::Diamond, 10);
    video.IsAdPurchase = true;
    TestEconomy::On(pages.DiamondPage, video);

    Reward& split = economy.Add("PowerUp_Split3", RewardType::PowerUpMultiple, 3);
    split.Cost = 45;
    TestEconomy::On(pages.PowerUpPage, split);
    Reward& lucky = economy.Add("PowerUp_ThrowLucky", RewardType::PowerUpInstante, 7);
    lucky.Cost = 10;
    lucky.IsRandom = true;
    lucky.Min = 5;
    lucky.Max = 9;
    TestEconomy::On(pages.PowerUpPage, lucky);
    Install(economy);
  }

  void Compose(int width, int height) {
    // Labels in English whatever the machine's language.
    Localization::Install(std::make_unique<StringTableLocalization>(VELLOMAR_SOURCE_ASSETS "/strings", "en"));
    Screen::Reset();
    Screen::SetSize(width, height);
    Scene& scene = _world.scene;
    ServiceProvider::GetService<EventService>();
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 10.f;
    EventSystem::Install(scene);

    // As the scene composes it: the canvas wakes with every panel in place.
    GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("Canvas");
    canvasObject.SetActive(false);
    canvasObject.AddComponent<Canvas>().SetWorldCamera(&camera);
    _shop = &BuildShopScreen(canvasObject.transform());
    _popup = &BuildShopPopup(canvasObject.transform());
    auto& states = canvasObject.AddComponent<UICanvas>();
    states.CanvasRoot = &canvasObject.transform();
    states.LayeredStates = UIStates::DefaultLayers();
    states.ActiveStates = {UIStates::Menu};
    canvasObject.SetActive(true);
    Frames(2);
  }
  void Frames(int count) { _world.loop.RunFrames(count); }

  // Opens the shop the way its openers do.
  void OpenShop(ShopTabs tab) {
    UIShop::SetNextTab(tab);
    ServiceProvider::GetService<UIStateService>()->SetState(UIStates::Shop, true);
    Frames(kPanelFrames);
  }

  GameObject& Find(const std::string& path) {
    GameObject* found = _world.scene.Find(path, true);
    EXPECT_NE(found, nullptr) << path;
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
  }
  // The object `part` of the row of `item` on the tab panel `tab`.
  GameObject& RowPart(const std::string& tab, const std::string& item, const std::string& part) {
    return Find("Shop/Pages/" + tab + "/Content/" + item + "/" + part);
  }
  std::string RowLabel(const std::string& tab, const std::string& item, const std::string& path) {
    return RowPart(tab, item, path).GetComponent<Text>()->text();
  }
  bool Shown(GameObject& object) { return object.activeInHierarchy(); }
  bool Pressable(GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button != nullptr && button->IsInteractable();
  }

  // A press and release at the object's centre through the event system, as a finger.
  std::optional<std::string> Tap(GameObject& object) { return FingerClick(object); }
  void Click(GameObject& object) {
    const std::optional<std::string> failure = Tap(object);
    EXPECT_EQ(failure, std::nullopt);
  }

  bool PopupShown() { return _popup->gameObject().activeSelf(); }
  std::string PopupQuantity() {
    Text* quantity = _popup->TxQuantity;
    return quantity->gameObject().activeSelf() ? quantity->text() : "(hidden)";
  }

  UIShop* _shop = nullptr;
  UIShopPopup* _popup = nullptr;
  SpriteAtlas* _atlas = nullptr;
  std::unique_ptr<SoftwareRenderer> _renderer;

 private:
  std::optional<std::filesystem::path> _assetRoot;
};

}  // namespace vellomar
