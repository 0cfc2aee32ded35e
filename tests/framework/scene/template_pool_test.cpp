/*
 * Tests a pool that clones a template component and hands released clones out again before making
 * new ones. The fixture supplies an inactive Token as template and a holder as parent.
 * FastInstantiate and FastDispose work without tracking, whereas Instantiate, Dispose and
 * SetActiveCount also maintain the list of items in use that Count and the index operator read.
 * Comparing the scene's object count before and after shows whether a call cloned or reused.
 */
#include "framework/scene/template_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework_world.h"

namespace vellomar {
namespace {

// A pooled item with one setting that clones keep.
class Token : public Cloneable<Token> {
 public:
  int value = 0;
};

class TemplatePoolTest : public ::testing::Test {
 protected:
  TemplatePoolTest() {
    Token& original = _world.scene.CreateObject("token").AddComponent<Token>();
    // Differs from the default 0, so a clone that shows 7 must have copied it.
    original.value = 7;
    // The template itself is inactive, yet items come out active, so the pool has to activate
    // them.
    original.gameObject().SetActive(false);
    _pool.Template = &original;
    _pool.Parent = &_world.scene.CreateObject("holder").transform();
  }

  int Objects() const { return _world.scene.objectCount(); }

  // Declared before the pool so that the scene outlives it.
  FrameworkWorld _world;
  TemplatePool<Token> _pool;
};

TEST_F(TemplatePoolTest, ClonesUnderTheParentWithTheTemplatesSettingsActive) {
  // Taken after the fixture made the template and the holder, so the difference counts clones
  // only.
  const int before = Objects();
  Token* item = _pool.FastInstantiate();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item, _pool.Template);
  EXPECT_EQ(item->value, 7);
  EXPECT_EQ(item->transform().parent(), _pool.Parent);
  EXPECT_TRUE(item->gameObject().activeSelf());
  EXPECT_EQ(Objects(), before + 1);
  EXPECT_EQ(_pool.Count(), 0);  // the Fast pair does not track
}

TEST_F(TemplatePoolTest, ReleasedItemsComeBackFirstReleasedFirstWithoutCloning) {
  Token* a = _pool.FastInstantiate();
  Token* b = _pool.FastInstantiate();
  _pool.FastDispose(*a);
  _pool.FastDispose(*b);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 2);

  const int before = Objects();
  // a was released first and so comes back first; a stack would return b here.
  EXPECT_EQ(_pool.FastInstantiate(), a);
  EXPECT_EQ(_pool.FastInstantiate(), b);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(_pool.Available(), 0);
}

// The queue of released items wraps around and grows while items cycle through it (as effects
// of a long chain do): the order stays first released, first reused.
TEST_F(TemplatePoolTest, ReuseOrderHoldsWhileTheReleasedQueueWrapsAndGrows) {
  std::vector<Token*> items;
  for (int i = 0; i < 40; ++i) items.push_back(_pool.FastInstantiate());
  for (int i = 0; i < 10; ++i) _pool.FastDispose(*items[static_cast<size_t>(i)]);
  // Takes the first 6 of the 10 released, leaving items 6 to 9 queued. The 30 released next make 4
  // + 30 = 34, and they must come back in the order 6 to 39.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(_pool.FastInstantiate(), items[static_cast<size_t>(i)]);
  // Four still queued at the back of the storage; thirty more released wrap it and grow it.
  for (int i = 10; i < 40; ++i) _pool.FastDispose(*items[static_cast<size_t>(i)]);
  EXPECT_EQ(_pool.Available(), 34);
  const int before = Objects();
  for (int i = 6; i < 40; ++i) EXPECT_EQ(_pool.FastInstantiate(), items[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(_pool.Available(), 0);
  EXPECT_EQ(Objects(), before);
}

TEST_F(TemplatePoolTest, SetActiveCountGrowsShrinksAndReuses) {
  const int before = Objects();
  _pool.SetActiveCount(3);
  ASSERT_EQ(_pool.Count(), 3);
  EXPECT_EQ(Objects(), before + 3);
  const std::vector<Token*> made{_pool[0], _pool[1], _pool[2]};

  // Shrinking keeps the front of the list and releases the rest, so item 0 stays and two become
  // available. Growing to 3 again uses those two, and the object count does not move.
  _pool.SetActiveCount(1);
  ASSERT_EQ(_pool.Count(), 1);
  EXPECT_EQ(_pool[0], made[0]);
  EXPECT_TRUE(made[0]->gameObject().activeSelf());
  EXPECT_FALSE(made[1]->gameObject().activeSelf());
  EXPECT_FALSE(made[2]->gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 2);

  _pool.SetActiveCount(3);
  EXPECT_EQ(Objects(), before + 3);
  EXPECT_EQ(_pool.Available(), 0);
  ASSERT_EQ(_pool.Count(), 3);
  EXPECT_EQ(_pool[0], made[0]);
  for (Token* item : _pool) EXPECT_TRUE(item->gameObject().activeSelf());

  // A tracked item someone deactivated is active again after the call.
  made[0]->gameObject().SetActive(false);
  _pool.SetActiveCount(3);
  EXPECT_TRUE(made[0]->gameObject().activeSelf());

  _pool.SetActiveCount(0);
  EXPECT_EQ(_pool.Count(), 0);
  EXPECT_EQ(_pool.Available(), 3);
}

TEST_F(TemplatePoolTest, NegativeCountFailsAndLeavesThePool) {
  _pool.SetActiveCount(2);
  try {
    _pool.SetActiveCount(-1);
    FAIL() << "no error";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "-1 is not a valid value for desiredCount");
    EXPECT_EQ(error.ParamName(), "desiredCount");
  }
  // The failed call must leave both items tracked and none released.
  EXPECT_EQ(_pool.Count(), 2);
  EXPECT_EQ(_pool.Available(), 0);
}

TEST_F(TemplatePoolTest, DisposingAnUntrackedItemLogsAndLeavesItActive) {
  LogCapture log;
  // Comes from the Fast pair, so it is not in the tracked list and Dispose refuses it: an error is
  // logged and the item is neither deactivated nor queued.
  Token* untracked = _pool.FastInstantiate();
  _pool.Dispose(*untracked);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Item not created by this pool."));
  EXPECT_TRUE(untracked->gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 0);

  Token* tracked = _pool.Instantiate();
  Token* other = _pool.Instantiate();
  _pool.Dispose(*tracked);
  EXPECT_EQ(_pool.Count(), 1);
  EXPECT_EQ(_pool[0], other);
  EXPECT_FALSE(tracked->gameObject().activeSelf());
  EXPECT_EQ(_pool.Available(), 1);
}

TEST_F(TemplatePoolTest, WithoutATemplateNothingIsMade) {
  LogCapture log;
  TemplatePool<Token> empty;
  EXPECT_EQ(empty.FastInstantiate(), nullptr);
  // With no template nothing can be cloned; the call has to give up without looping or tracking
  // null items.
  empty.SetActiveCount(2);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST_F(TemplatePoolTest, AddRequiredComponentAddsOnlyWhenMissing) {
  GameObject& object = _world.scene.CreateObject("target");
  Token& added = TemplatePool<Token>::AddRequiredComponent<Token>(object);
  Token& found = TemplatePool<Token>::AddRequiredComponent<Token>(object);
  EXPECT_EQ(&added, &found);
  EXPECT_EQ(object.GetComponents<Token>().size(), 1u);
}

TEST_F(TemplatePoolTest, ComponentPoolClonesAnyComponent) {
  ComponentPool components;
  components.Template = _pool.Template;
  // The pool returns plain Component pointers, so the casts below show that the clone kept its
  // concrete type and its value.
  Component* item = components.FastInstantiate();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(dynamic_cast<Token*>(item), nullptr);
  EXPECT_EQ(dynamic_cast<Token*>(item)->value, 7);
}

}  // namespace
}  // namespace vellomar
