/*
 * Checks that worlds and levels are found by zero-based index and that an index outside the range
 * gives null. The first test uses the configuration available without installing one; the second
 * installs a small one of its own before asking for the service.
 */
#include "game/match/level_service.h"

#include <gtest/gtest.h>

#include "game/config/global_config.h"

namespace vellomar {
namespace {

class LevelServiceTest : public testing::Test {
 protected:
  void TearDown() override {
    // Dropping the service keeps a world number set in one test from reaching the next, which
    // expects 0.
    ServiceProvider::RemoveService<LevelService>();
    GlobalConfig::Install(nullptr);
  }
};

TEST_F(LevelServiceTest, LooksUpTheRealWorldsAndLevels) {
  LevelService* service = ServiceProvider::GetService<LevelService>();
  ASSERT_NE(service, nullptr);
  ASSERT_GE(service->WorldCount(), 3);
  for (int world = 0; world < service->WorldCount(); ++world) {
    ASSERT_NE(service->GetWorld(world), nullptr);
    EXPECT_EQ(service->GetWorld(world)->Levels.size(), 25u);
    // With 25 levels, 24 is the last valid index and 25 the first that gives null.
    EXPECT_NE(service->GetLevel(world, 24), nullptr) << world;
    EXPECT_EQ(service->GetLevel(world, 25), nullptr) << world;
  }
  EXPECT_EQ(service->GetWorld(service->WorldCount()), nullptr);
  EXPECT_EQ(service->GetLevel(service->WorldCount(), 0), nullptr);
  EXPECT_EQ(service->GetLevel(-1, 0), nullptr);
  EXPECT_EQ(service->GetLevel(0, -1), nullptr);
  EXPECT_EQ(service->CurrentWorldNumber(), 0);
}

TEST_F(LevelServiceTest, LevelIndexRunsUpToTheWorldsOwnLength) {
  auto config = std::make_unique<GlobalConfig>();
  auto world = std::make_unique<WorldConfig>();
  for (int i = 0; i < 2; ++i) {
    auto level = std::make_unique<LevelAsset>();
    // The first cell differs between the two levels, so the lookup below can tell them apart.
    level->SetBlock(i == 0 ? ElementType::Default : ElementType::Indestructable, 0, 0);
    world->Levels.push_back(&config->Own(std::move(level)));
  }
  config->WorldConfigs.push_back(&config->Own(std::move(world)));
  // Taken before the move empties `config`; the object itself stays at the same address.
  const GlobalConfig* installed = config.get();
  GlobalConfig::Install(std::move(config));

  LevelService* service = ServiceProvider::GetService<LevelService>();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->WorldCount(), 1);
  const LevelEntity* last = service->GetLevel(0, 1);
  ASSERT_NE(last, nullptr);
  // The asset's own record, not a copy.
  EXPECT_EQ(last, &installed->WorldConfigs[0]->Levels[1]->Level());
  EXPECT_EQ(last->GetBlock(0, 0), ElementType::Indestructable);
  EXPECT_EQ(service->GetLevel(0, 2), nullptr);
  EXPECT_EQ(service->GetLevel(1, 0), nullptr);
  // The number is stored without a range check: only world 0 exists here, yet 2 is returned as
  // set.
  service->SetCurrentWorldNumber(2);
  EXPECT_EQ(service->CurrentWorldNumber(), 2);
}

}  // namespace
}  // namespace vellomar
