/*
 * Checks the rules of the state service on its own, without a scene or frames. Scenarios replay
 * register, on and off steps on a fresh service and compare the active states and layers left at
 * the end. The remaining tests cover identity by name, queries over several states and the hash
 * that an asset computes on first use and then keeps.
 */
#include "ui_states/ui_state_service.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vellomar {
namespace {

// One step of a scenario: register with a layer, or set active/inactive.
struct Step {
  enum Kind { Register, On, Off } kind;
  const char* state;
  // On and Off steps leave the layer out and do not read it. In a Register step -1 means no shared
  // layer, and it does not take away a layer assigned earlier.
  int32_t layer = -1;
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> active;        // exactly these are active afterwards
  std::map<std::string, int32_t> layers;  // and these have these layers
};

class UIStateRulesTest : public testing::TestWithParam<Scenario> {};

TEST_P(UIStateRulesTest, EndsWithTheExpectedStates) {
  UIStateService service;
  for (const Step& step : GetParam().steps) {
    const UIStateAsset asset{step.state};
    if (step.kind == Step::Register) service.RegisterState(asset, step.layer);
    if (step.kind == Step::On) service.SetState(asset, true);
    if (step.kind == Step::Off) service.SetState(asset, false);
  }
  // Both lists are sorted before the comparison, so the order in which the service keeps its
  // records does not matter.
  std::vector<std::string> active;
  for (const RuntimeState& record : service.states())
    if (record.Active) active.push_back(record.Asset.name());
  std::sort(active.begin(), active.end());
  std::vector<std::string> expected = GetParam().active;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(active, expected);
  for (const auto& [name, layer] : GetParam().layers) {
    const RuntimeState* record = service.Find(UIStateAsset{name});
    // Stops the case before the record is dereferenced when the state is unknown.
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(record->Layer, layer) << name;
  }
}

using S = Step;
// Two cases traced: with Menu and Game in layer 0 and Shop in layer 1, switching Game off also
// switches Menu off, since the whole layer is cleared, and Shop stays on. When X moves from layer
// 0 to layer 1, activating it after Y no longer replaces Y, so both end active. The tests are
// named by index because the descriptions contain spaces, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIStateRulesTest,
    testing::Values(
        Scenario{"a layered state replaces the other states of its layer",
                 {{S::Register, "Menu", 0}, {S::Register, "Game", 0}, {S::On, "Menu"}, {S::On, "Game"}},
                 {"Game"},
                 {}},
        Scenario{"deactivating a layered state leaves its whole layer off",
                 {{S::Register, "Menu", 0},
                  {S::Register, "Game", 0},
                  {S::Register, "Shop", 1},
                  {S::On, "Shop"},
                  {S::On, "Menu"},
                  {S::Off, "Game"}},
                 {"Shop"},
                 {}},
        Scenario{"an unknown state is added active and unshared, nothing else changes",
                 {{S::Register, "Menu", 0}, {S::On, "Menu"}, {S::On, "Popup"}},
                 {"Menu", "Popup"},
                 {{"Popup", -1}}},
        Scenario{"unshared states affect only themselves",
                 {{S::On, "A"}, {S::On, "B"}, {S::Off, "A"}, {S::On, "C"}},
                 {"B", "C"},
                 {}},
        Scenario{"registering with layer -1 keeps the layer the canvas gave",
                 {{S::Register, "Shop", 2},
                  {S::Register, "Shop", -1},
                  {S::Register, "Other", 2},
                  {S::On, "Other"},
                  {S::On, "Shop"}},
                 {"Shop"},
                 {{"Shop", 2}}},
        Scenario{"a later layer assignment applies to a state created by SetState",
                 {{S::On, "Late"},
                  {S::On, "Peer"},
                  {S::Register, "Late", 3},
                  {S::Register, "Peer", 3},
                  {S::On, "Late"}},
                 {"Late"},
                 {{"Late", 3}, {"Peer", 3}}},
        Scenario{
            "registering again with another layer moves the state",
            {{S::Register, "X", 0}, {S::Register, "Y", 0}, {S::Register, "X", 1}, {S::On, "Y"}, {S::On, "X"}},
            {"X", "Y"},
            {{"X", 1}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return "Case" + std::to_string(info.index); });

TEST(UIStateServiceTest, TwoAssetsWithTheSameNameAreOneState) {
  UIStateService service;
  const UIStateAsset first{"Game"};
  const UIStateAsset second{"Game"};
  service.RegisterState(first, 0);
  service.SetState(second, true);
  // The second asset found the record made by the first, so setting it added nothing.
  EXPECT_EQ(service.states().Count(), 1);
  EXPECT_TRUE(service.IsStateActive(first));
}

TEST(UIStateServiceTest, AnyStateActiveOnlyCountsKnownActiveStates) {
  UIStateService service;
  service.SetState(UIStateAsset{"Menu"}, true);
  // Makes Game known but inactive, while Shop is never added. The first list below thus holds one
  // state of each kind, and neither may count as active.
  service.SetState(UIStateAsset{"Game"}, false);
  const std::vector<UIStateAsset> gameOrShop{UIStateAsset{"Game"}, UIStateAsset{"Shop"}};
  const std::vector<UIStateAsset> shopOrMenu{UIStateAsset{"Shop"}, UIStateAsset{"Menu"}};
  EXPECT_FALSE(service.IsAnyStateActive(gameOrShop));
  EXPECT_TRUE(service.IsAnyStateActive(shopOrMenu));
  // With an empty list there is no active state to find, so the answer is false.
  EXPECT_FALSE(service.IsAnyStateActive({}));
  EXPECT_FALSE(service.IsStateActive(UIStateAsset{"Shop"}));
}

TEST(UIStateServiceTest, HashIsTheNameHashAndIsCached) {
  UIStateAsset asset{"LevelSelect"};
  EXPECT_FALSE(asset.IsHashCached());
  // The first call to Hash() computes and stores the value; constructing the asset did not.
  EXPECT_EQ(asset.Hash(), NameHash("LevelSelect"));
  EXPECT_TRUE(asset.IsHashCached());
  // A copy keeps the computed hash; an asset given another name gets that name's hash.
  const UIStateAsset copy = asset;
  EXPECT_TRUE(copy.IsHashCached());
  EXPECT_EQ(copy.Hash(), NameHash("LevelSelect"));
  // Assignment must replace the cached hash along with the name. A stale one would make this asset
  // stand for LevelSelect.
  asset = UIStateAsset{"Menu"};
  EXPECT_EQ(asset.Hash(), NameHash("Menu"));
  // Names are case sensitive, so Menu and menu are different states.
  EXPECT_NE(UIStateAsset{"Menu"}.Hash(), UIStateAsset{"menu"}.Hash());

  // A look-up hashes the asset it is given and keeps the hash for the next one.
  UIStateService service;
  service.RegisterState(UIStateAsset{"Shop"}, 0);
  const UIStateAsset asked{"Shop"};
  EXPECT_FALSE(service.IsStateActive(asked));
  // The asset is const and was passed to the look-up, yet it now holds its hash. This works
  // because the look-up uses the caller's asset and not a copy, and because the cache can be
  // filled through a const object.
  EXPECT_TRUE(asked.IsHashCached());
}

}  // namespace
}  // namespace vellomar
