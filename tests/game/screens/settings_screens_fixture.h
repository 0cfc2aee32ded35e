#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ad_button_scene.h"
#include "game/analytics/analytics_service.h"
#include "game/data/localization_service.h"
#include "game/data/settings_service.h"
#include "game/scene/rate_popup_screen.h"
#include "game/scene/settings_screen.h"
#include "game/screens/ui_pre_rate_us_popup.h"
#include "game/screens/ui_rate_us_popup.h"
#include "game/screens/ui_settings.h"
#include "game/services/rate_service.h"
#include "platform/render/generated_sprites.h"
#include "platform/render/sprite_atlas.h"
#include "platform/sdk/cloud_services_sdk.h"
#include "platform/sdk/in_app_review_sdk.h"
#include "platform/sdk/url_opener.h"
#include "platform/ui/text.h"
#include "support/scripted_cloud_services.h"
#include "support/scripted_review_sdk.h"
#include "ui_states/ui_canvas.h"
#include "ui_states/ui_panel.h"

namespace vellomar {

// The settings popup and both rating popups as the game lays them out, on the headless match
// scene's canvas with the real event system, UI states, settings, language, rating and
// analytics services over a memory store; the store's review, the cloud services and the
// address opener are test doubles that record what reaches them.
class SettingsScreensTest : public AdButtonSceneTest {
 protected:
  inline static const UIStateAsset kSettingsState{"Settings"};
  inline static const UIStateAsset kRateUsState{"RateUs"};

  SettingsScreensTest() {
    auto review = std::make_unique<ScriptedReviewSdk>();
    _review = review.get();
    InAppReview::Install(std::move(review));
    auto cloud = std::make_unique<ScriptedCloudServices>();
    _cloud = cloud.get();
    CloudServices::Install(std::move(cloud));
    auto opener = std::make_unique<RecordingUrlOpener>();
    _opener = opener.get();
    UrlOpener::Install(std::move(opener));
  }
  ~SettingsScreensTest() override {
    _scene.DestroyAll();
    ServiceProvider::Shutdown();
    UrlOpener::Install(nullptr);
    CloudServices::Install(nullptr);
    InAppReview::Install(nullptr);
  }

  // The services as the game starts them, then the screens; call once per test, after putting
  // into the store what the run should find there.
  void Start() {
    LocalizationService::AutoInitialize();
    AnalyticsService::AutoInitialize();
    SpriteAtlas& atlas = _scene.AddSystem<SpriteAtlas>();
    AddGeneratedSprites(atlas);
    atlas.AddPngFolder(VELLOMAR_SOURCE_ASSETS "/sprites");
    GameObject& root = CanvasRoot().gameObject();
    root.SetActive(false);
    _settings = &BuildSettingsScreen(root.transform(), kSettingsState);
    _preRate = &BuildPreRateUsPopup(root.transform(), UIStates::RatePopup);
    _rateUs = &BuildRateUsPopup(root.transform(), kRateUsState);
    root.AddComponent<UICanvas>().CanvasRoot = &root.transform();
    root.SetActive(true);
    Settle();
  }

  // Long enough for every panel to follow its states.
  void Settle() { Frames(UIPanel::FrameUpdate + 1); }
  void SetState(const UIStateAsset& state, bool on) {
    ServiceProvider::GetService<UIStateService>()->SetState(state, on);
    Settle();
  }
  // The review flow prepared at start-up, as the store answers it.
  void ReviewPrepared() {
    ASSERT_EQ(_review->Requests.size(), 1u);
    _review->AnswerRequest();
    Frames(1);
    ASSERT_TRUE(Rate().HasPreparedFlow());
  }

  SettingsService& Settings() { return *ServiceProvider::GetService<SettingsService>(); }
  LocalizationService& Language() { return *ServiceProvider::GetService<LocalizationService>(); }
  RateService& Rate() { return *ServiceProvider::GetService<RateService>(); }
  Button& ButtonOf(const std::string& path) {
    GameObject* object = _scene.Find(path, true);
    EXPECT_NE(object, nullptr) << "no object " << path;
    return *object->GetComponent<Button>();
  }
  std::string TextOf(const std::string& path) {
    GameObject* object = _scene.Find(path, true);
    EXPECT_NE(object, nullptr) << "no object " << path;
    return object != nullptr ? object->GetComponent<Text>()->text() : std::string();
  }
  float MasterDecibels() {
    float decibels = 1.f;
    EXPECT_TRUE(AudioSystem::Of(_scene).mixer().GetFloat(AudioMixer::kMasterParameter, decibels));
    return decibels;
  }

  ScriptedReviewSdk* _review = nullptr;
  ScriptedCloudServices* _cloud = nullptr;
  RecordingUrlOpener* _opener = nullptr;
  UISettings* _settings = nullptr;
  UIPreRateUsPopup* _preRate = nullptr;
  UIRateUsPopup* _rateUs = nullptr;
};

}  // namespace vellomar
