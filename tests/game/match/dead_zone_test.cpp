#include "game/match/dead_zone.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

TEST(DeadZoneTest, TheSystemsFindTheSceneDeadZoneByItsComponentElseByName) {
  Scene scene;
  EXPECT_EQ(DeadZone::FindIn(scene), nullptr);
  GameObject& named = scene.CreateObject("DeadZone");
  EXPECT_EQ(DeadZone::FindIn(scene), &named.transform());
  // The component wins over the name, wherever it sits and even inactive.
  GameObject& holder = scene.CreateObject("PlayArea");
  GameObject& line = scene.CreateObject("LossLine", &holder.transform());
  line.AddComponent<DeadZone>();
  holder.SetActive(false);
  EXPECT_EQ(DeadZone::FindIn(scene), &line.transform());
  scene.DestroyAll();
}

}  // namespace
}  // namespace vellomar
