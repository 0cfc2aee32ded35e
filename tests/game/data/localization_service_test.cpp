/*
 * Follows the chosen language between three places: the localization library, the service's
 * OnLocaleSet value and the stored player save. Most tests call Run, which stands for one start of
 * the game over a store that outlives it, so a second Run shows what the first one left behind.
 * The service acts once the library has initialised, which takes a frame of the loop. Languages
 * are handled by their index in the game's list: 0 is "en", 1 is "pt" and 2 is "es".
 */
#include "game/data/localization_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/log.h"
#include "framework/scene/async_manager.h"
#include "game/data/save_codec.h"
#include "game/data/save_service.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/sdk/localization_string_tables.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// A library that picks a language the game does not offer, as a real one might.
class OutsideChoiceLibrary final : public LocalizationLibrary {
 public:
  std::shared_ptr<const AsyncOperation> InitializationOperation() override {
    struct Done final : AsyncOperation {
      bool isDone() const override { return true; }
    };
    return std::make_shared<Done>();
  }
  bool IsInitialized() const override { return true; }
  const std::vector<Locale>& AvailableLocales() const override {
    return StringTableLocalization::GameLocales();
  }
  const Locale* SelectedLocale() const override { return _selected; }
  void SelectLocale(std::size_t index) override { _selected = &AvailableLocales()[index]; }
  std::string GetString(std::string_view key) const override { return std::string(key); }

 private:
  // The literal is split because a hex escape takes in all hex digits that follow it; unsplit, the
  // "a" of "ais" would become part of \xa7.
  const Locale _french{"fr",
                       "Fran\xc3\xa7"
                       "ais"};
  const Locale* _selected = &_french;
};

// The real scene, frame loop and async manager, a memory store, and the string-table library.
class LocalizationServiceTest : public ::testing::Test {
 protected:
  // Storage takes over the store and the fixture keeps a reference, so tests can inspect and alter
  // what the service sees. The body runs after the members are built, so the scene already exists
  // when the async manager starts.
  LocalizationServiceTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {
    AsyncManager::Initialize();
  }
  ~LocalizationServiceTest() override {
    // The services go first, while the library, the store and the members their handlers use, such
    // as _heard, still exist.
    ServiceProvider::Shutdown();
    Localization::Install(nullptr);
    Storage::Reset();
    Time::Reset();
  }

  // Starts a run of the game: services made afresh over the same store, a library starting in
  // `startLanguage`, then a few frames for the library to initialise.
  LocalizationService& Run(const std::string& startLanguage, int frames = 2) {
    ServiceProvider::Shutdown();
    Localization::Install(
        std::make_unique<StringTableLocalization>(VELLOMAR_SOURCE_ASSETS "/strings", startLanguage));
    LocalizationService::AutoInitialize();
    LocalizationService& service = *ServiceProvider::GetService<LocalizationService>();
    // Registering calls the handler at once with the current value, so _heard starts with 0. It
    // happens before the frames run, so the change made on loading is heard too.
    service.OnLocaleSet.Register(Handler<int>::Lambda([this](int index) { _heard.push_back(index); }));
    _loop.RunFrames(frames);
    return service;
  }
  // Reads from the store, not from the service, and so shows what a next run would find.
  // DecodeSave returns an error text, or nullopt on success.
  PlayerGameData Stored() const {
    PlayerGameData stored;
    EXPECT_EQ(DecodeSave(_store.GetString(SaveService::PLAYER_KEY), stored), std::nullopt);
    return stored;
  }
  std::string SelectedCode() const {
    const Locale* selected = Localization::Library().SelectedLocale();
    return selected ? selected->Code : "none";
  }

  // Declared first so that time is reset before the scene and the frame loop are constructed.
  struct ResetTime {
    ResetTime() { Time::Reset(); }
  } _resetTime;
  MemoryStore& _store;
  Scene _scene;
  FrameLoop _loop{_scene};
  std::vector<int> _heard;
};

TEST_F(LocalizationServiceTest, LoadWaitsForTheLibraryToInitialise) {
  LocalizationService& service = Run("es", 0);
  EXPECT_FALSE(_store.Has(SaveService::PLAYER_KEY).value);
  EXPECT_EQ(_heard, std::vector<int>{0});  // only the replay of the value it starts with
  _loop.RunFrames(1);
  EXPECT_EQ(service.OnLocaleSet.Value(), 2);
  EXPECT_EQ(_heard, (std::vector<int>{0, 2}));
}

TEST_F(LocalizationServiceTest, AFirstRunAdoptsTheLibrarysLanguageAndTheNextRunRestoresIt) {
  LogCapture log;
  Run("pt");
  EXPECT_TRUE(
      log.Contains(LogLevel::Information, "LocalizationService preinitialized with Portugu\xc3\xaas = 1"));
  EXPECT_TRUE(Stored().islocalizationset());
  EXPECT_EQ(Stored().localization(), 1);

  // Without this the first run's message would still be captured and the check below would fail.
  log.Clear();
  _heard.clear();
  LocalizationService& next = Run("es");  // the library starts elsewhere this time
  EXPECT_FALSE(log.Contains("preinitialized"));
  EXPECT_EQ(next.OnLocaleSet.Value(), 1);
  EXPECT_EQ(SelectedCode(), "pt");
  EXPECT_EQ(Stored().localization(), 1);
}

TEST_F(LocalizationServiceTest, ALanguageOutsideTheListFallsBackToTheStoredIndex) {
  ServiceProvider::Shutdown();
  // Run is not used here because it would install the string-table library instead.
  Localization::Install(std::make_unique<OutsideChoiceLibrary>());
  LocalizationService& service = *ServiceProvider::GetService<LocalizationService>();
  _loop.RunFrames(2);
  // Nothing was stored, so the index is the fresh save's 0, and the library is moved from French
  // to "en" to match.
  EXPECT_EQ(service.OnLocaleSet.Value(), 0);
  EXPECT_EQ(SelectedCode(), "en");
  EXPECT_TRUE(Stored().islocalizationset());
}

TEST_F(LocalizationServiceTest, ChoosingALanguageAppliesAndStoresIt) {
  LocalizationService& service = Run("en");
  _heard.clear();
  service.SetLocale(2, true);
  EXPECT_EQ(_heard, std::vector<int>{2});
  EXPECT_EQ(SelectedCode(), "es");
  EXPECT_EQ(Stored().localization(), 2);
  EXPECT_EQ(Localization::Library().GetString("Sound"), "Sonido");

  service.SetLocale(1, false);
  EXPECT_EQ(SelectedCode(), "pt");
  EXPECT_EQ(Stored().localization(), 2);  // not stored
}

TEST_F(LocalizationServiceTest, AnIndexOutsideTheListIsRefusedAndTheKeptOneStaysValid) {
  LocalizationService& service = Run("pt");
  // The list has three languages, so 3 is the first index past its end.
  for (const int index : {3, -1, 42}) {
    // With the save gone, finding the key again below would mean that the refused call had written
    // it.
    ASSERT_TRUE(_store.Delete(SaveService::PLAYER_KEY));
    _heard.clear();
    LogCapture log;
    service.SetLocale(index, true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << index;
    EXPECT_TRUE(_heard.empty()) << index;
    EXPECT_EQ(service.OnLocaleSet.Value(), 1) << index;
    EXPECT_EQ(SelectedCode(), "pt") << index;
    EXPECT_FALSE(_store.Has(SaveService::PLAYER_KEY).value) << index;
  }
}

TEST_F(LocalizationServiceTest, AStoredIndexTheListNoLongerHasIsChosenAgain) {
  // The save claims a language was chosen, but 5 lies outside 0..2. The service must then take the
  // library's "es" and overwrite the stored index with 2.
  PlayerGameData save = FreshSave();
  save.set_islocalizationset(true);
  save.set_localization(5);
  ASSERT_TRUE(_store.SetString(SaveService::PLAYER_KEY, EncodeSave(save)));
  LogCapture log;
  LocalizationService& service = Run("es");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "stored language 5"));
  EXPECT_EQ(service.OnLocaleSet.Value(), 2);
  EXPECT_EQ(Stored().localization(), 2);
}

}  // namespace
}  // namespace vellomar
