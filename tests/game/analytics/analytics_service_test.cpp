/*
 * Plays matches in the real match service and checks which analytics events come out, both as
 * lines of the events file and as log messages. A test drives Play() or the services directly,
 * then calls Events(), which reads the whole file again, so it sees all that was written up to
 * that moment. Level() builds the event expected for a level. The constructor installs storage,
 * configuration and cloud services before it starts the analytics, and the destructor takes them
 * away in the opposite order.
 */
#include "game/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "framework/scene/event_service.h"
#include "framework/scene/framework_world.h"
#include "game/config/global_config.h"
#include "game/config/level_asset.h"
#include "game/data/save_service.h"
#include "game/match/match_service.h"
#include "game/services/rate_service.h"
#include "platform/sdk/cloud_services_desktop_sdk.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage.h"
#include "support/temp_directory.h"

namespace vellomar {
namespace {

// The real match, save and rating services over a memory store, two small worlds made in code,
// and the desktop cloud services writing analytics.jsonl into a folder of the test's own: the
// events are read back from that file.
class AnalyticsServiceTest : public testing::Test {
 protected:
  // Storage owns the store and _store only refers to it. Members are built in declaration order
  // before this body runs, so _folder already exists when its path is passed to the cloud
  // services.
  AnalyticsServiceTest() : _store(Storage::Install(std::make_unique<MemoryStore>())) {
    auto config = std::make_unique<GlobalConfig>();
    // Two worlds of three levels give six levels, one for each case of the medal test below.
    for (int w = 0; w < 2; ++w) {
      auto world = std::make_unique<WorldConfig>();
      for (int l = 0; l < 3; ++l) {
        auto level = std::make_unique<LevelAsset>();
        level->SetBlock(ElementType::Default, 0, 0);
        // Own() takes the level over and gives back a reference, so the world lists only a plain
        // pointer and the configuration must outlive it.
        world->Levels.push_back(&config->Own(std::move(level)));
      }
      config->WorldConfigs.push_back(&config->Own(std::move(world)));
    }
    GlobalConfig::Install(std::move(config));
    CloudServices::Install(std::make_unique<DesktopCloudServicesSdk>(_folder.path()));
    ServiceProvider::GetService<EventService>();
    AnalyticsService::AutoInitialize();
  }
  // The services go first, while the SDK, configuration and storage they work with are still
  // installed. The folder is a member, so it is removed only after this body.
  ~AnalyticsServiceTest() override {
    ServiceProvider::Shutdown();
    CloudServices::Install(nullptr);
    GlobalConfig::Install(nullptr);
    Storage::Reset();
  }

  MatchService& Match() { return *ServiceProvider::GetService<MatchService>(); }
  AnalyticsService& Analytics() { return *ServiceProvider::GetService<AnalyticsService>(); }

  // A match of world `w`, level `l` that ends with `result` (NotPlayed: quit without an end).
  void Play(int w, int l, MatchResult result) {
    // A failed ASSERT leaves only Play(), not the calling test, which goes on with the failure
    // recorded.
    ASSERT_TRUE(Match().LoadMatch(w, l));
    // The second argument comes from the enum's number, so reordering MatchResult changes what is
    // passed here.
    if (result != MatchResult::NotPlayed) Match().EndMatch(result, static_cast<int>(result) - 1);
  }

  struct Sent {
    std::string name;
    nlohmann::json parameters;
    bool operator==(const Sent&) const = default;
  };
  // Without a file the stream fails at once and the list is empty, so it can be called before the
  // first event.
  std::vector<Sent> Events() const {
    std::vector<Sent> events;
    std::ifstream in(_folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto json = nlohmann::json::parse(line);
      events.push_back(Sent{json.at("name"), json.at("parameters")});
    }
    return events;
  }
  static Sent Level(const char* name, int w, int l) {
    return Sent{name, {{"worldIndex", w}, {"levelIndex", l}}};
  }

  TempDirectory _folder;
  MemoryStore& _store;
  FrameworkWorld _world;
  LogCapture _log;
};

TEST_F(AnalyticsServiceTest, LevelStartedUntilTheLevelHasAResult) {
  // A quit leaves no result behind, so the second start still counts as new. The loss that follows
  // is a result, so the last two matches add nothing: four starts, two events.
  Play(1, 2, MatchResult::NotPlayed);  // quit
  Play(1, 2, MatchResult::Lost);
  Play(1, 2, MatchResult::NotPlayed);  // lost before: no longer a new level
  Play(1, 2, MatchResult::Lost);
  EXPECT_EQ(Events(), (std::vector<Sent>{Level("levelStarted", 1, 2), Level("levelStarted", 1, 2)}));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AnalyticsService: started 1 - 2"));
}

TEST_F(AnalyticsServiceTest, LevelCompletedOnTheFirstMedalOnly) {
  struct Case {
    std::vector<MatchResult> matches;
    int completed;  // "levelCompleted" events of the level
  };
  using R = MatchResult;
  const Case cases[] = {
      {{R::WonBronze}, 1},           {{R::WonBronze, R::WonGold}, 1},  // a better medal later
      {{R::WonGold, R::WonGold}, 1}, {{R::Lost, R::WonSilver}, 1},     // a win after a loss
      {{R::Lost, R::Lost}, 0},       {{R::NotPlayed, R::Lost, R::NotPlayed}, 0},
  };
  // A case gets a level of its own, so no earlier result can affect it: counter 4 gives world 4 /
  // 3 = 1, level 4 % 3 = 1. A seventh case would ask for world 2, which the fixture does not make.
  int level = 0;
  for (const Case& c : cases) {
    const int w = level / 3;
    const int l = level % 3;
    ++level;
    // Events of earlier cases stay in the file, so counting starts after them. The name is tested
    // too, because starting a level also writes an event.
    const std::size_t before = Events().size();
    for (const MatchResult result : c.matches) Play(w, l, result);
    int completed = 0;
    for (std::size_t i = before; i < Events().size(); ++i) {
      if (Events()[i].name == "levelCompleted") {
        EXPECT_EQ(Events()[i], Level("levelCompleted", w, l));
        ++completed;
      }
    }
    EXPECT_EQ(completed, c.completed) << "case " << level;
  }
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AnalyticsService: completed 0 - 0"));
}

TEST_F(AnalyticsServiceTest, ARevivedMatchWonAfterItsLossCountsItsMedalOnce) {
  Play(0, 1, MatchResult::Lost);                // the loss of the match...
  // EndMatch is called again without a new LoadMatch, so all three results belong to one match.
  // The silver medal is the level's first and is counted; the gold one after it is not.
  Match().EndMatch(MatchResult::WonSilver, 2);  // ...then, revived, its medal
  Match().EndMatch(MatchResult::WonGold, 3);
  int completed = 0;
  for (const Sent& event : Events()) completed += event.name == "levelCompleted";
  EXPECT_EQ(completed, 1);
}

TEST_F(AnalyticsServiceTest, RatePopupAndRatingEvents) {
  for (int i = 0; i < 3; ++i) Analytics().RatePopupShown();
  // The rating is given to the rate service, not to the analytics, so this also covers the path
  // between the two.
  ServiceProvider::GetService<RateService>()->Rate(4);
  // Popups are not merged: three calls give three events. The empty object is spelled out because
  // a default json value is null, which does not equal {}.
  EXPECT_EQ(Events(), (std::vector<Sent>{{"rate-popup", nlohmann::json::object()},
                                         {"rate-popup", nlohmann::json::object()},
                                         {"rate-popup", nlohmann::json::object()},
                                         {"rate", {{"rate", 4}}}}));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AnalyticsService: rate-popup"));
  EXPECT_TRUE(_log.Contains(LogLevel::Information, "AnalyticsService: rate 4"));
}

}  // namespace
}  // namespace vellomar
