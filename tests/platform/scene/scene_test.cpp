/*
 * Covers lookup by name, path and type, delayed destruction, changes made while a frame runs,
 * unloading, systems and the choice of the active scene. Tests that depend on timing advance the
 * fixture's scene with its loop, because Destroy only flags an object and the end of the frame
 * removes it. Where a result must be read after its component is gone, the component writes it to
 * a variable owned by the test. The tests about the end of a scene build their own scenes in an
 * inner block, so they can check what is left afterwards.
 */
#include "platform/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

using ::testing::ElementsAre;

class Marker : public Cloneable<Marker> {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};

class OtherMarker : public Cloneable<OtherMarker> {};

// Runs a test-given action in its Update.
class Scripted : public Cloneable<Scripted> {
 public:
  explicit Scripted(std::function<void(Scripted&)> onUpdate) : _onUpdate(std::move(onUpdate)) {}
  void Update() override {
    ++updates;
    if (updatesOut) ++*updatesOut;
    if (_onUpdate) _onUpdate(*this);
  }
  void OnDestroy() override { ++*destroys; }
  int updates = 0;
  int* updatesOut = nullptr;  // for a test that outlives the component
  // Points at the component's own counter by default, so OnDestroy needs no null check. A counter
  // set from a test must live until the component is destroyed, since OnDestroy writes through
  // this pointer.
  int* destroys = &_ownDestroys;

 private:
  std::function<void(Scripted&)> _onUpdate;
  int _ownDestroys = 0;
};

class Silent : public Cloneable<Silent> {};

struct SceneFixture : testing::Test {
  SceneFixture() { Time::Reset(); }
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(SceneFixture, FindsByNameAndPathWithOrWithoutInactive) {
  GameObject& ui = scene.CreateObject("UI");
  GameObject& menu = scene.CreateObject("Menu", &ui.transform());
  GameObject& play = scene.CreateObject("Play", &menu.transform());
  GameObject& hidden = scene.CreateObject("Popup", &ui.transform());
  GameObject& popupPlay = scene.CreateObject("Play", &hidden.transform());
  hidden.SetActive(false);

  struct FindCase {
    const char* query;
    bool includeInactive;
    GameObject* expected;
  };
  // A leading slash ties the path to a root, while without one the first name may match at any
  // depth: "Menu/Play" is found below UI. The Play under Popup has its own flag on but is inactive
  // through its parent, so it is found only when inactive objects are included.
  const FindCase kCases[] = {
      {"UI", false, &ui},
      {"Menu", false, &menu},
      {"Play", false, &play},
      {"UI/Menu/Play", false, &play},
      {"Menu/Play", false, &play},
      {"/UI/Menu", false, &menu},
      {"/Menu", false, nullptr},  // not a root
      {"Popup", false, nullptr},
      {"Popup", true, &hidden},
      {"Popup/Play", false, nullptr},
      {"Popup/Play", true, &popupPlay},
      {"Nothing", true, nullptr},
      {"", true, nullptr},
  };
  for (const FindCase& c : kCases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(scene.Find(c.query, c.includeInactive), c.expected);
  }
}

TEST_F(SceneFixture, FindsComponentsInHierarchyOrder) {
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Marker>(1);
  GameObject& b = scene.CreateObject("b", &a.transform());
  b.AddComponent<Marker>(2);
  GameObject& c = scene.CreateObject("c", &b.transform());
  c.AddComponent<Marker>(3);
  c.SetActive(false);
  GameObject& d = scene.CreateObject("d");
  d.AddComponent<Marker>(4);
  b.transform().SetAsFirstSibling();

  auto ids = [](const std::vector<Marker*>& markers) {
    std::vector<int> result;
    for (const Marker* m : markers) result.push_back(m->id);
    return result;
  };
  // The order is depth first: a, its descendants b and c, then the next root d. c is inactive, so
  // its 3 is missing here.
  EXPECT_THAT(ids(scene.FindObjectsOfType<Marker>(false)), ElementsAre(1, 2, 4));
  EXPECT_THAT(ids(scene.FindObjectsOfType<Marker>(true)), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(scene.FindObjectOfType<OtherMarker>(true), nullptr);
  EXPECT_EQ(b.GetComponentInChildren<Marker>()->id, 2);
  EXPECT_EQ(c.GetComponentInChildren<Marker>(false), nullptr);
  EXPECT_EQ(c.GetComponentInChildren<Marker>(true)->id, 3);
  // The search starts at c itself, but c is inactive and is passed over, so the marker of its
  // parent b is found.
  EXPECT_EQ(c.GetComponentInParent<Marker>(false)->id, 2);
  EXPECT_THAT(ids(a.GetComponentsInChildren<Marker>(true)), ElementsAre(1, 2, 3));
}

TEST_F(SceneFixture, DestroyedSubtreeIsGoneAtFrameEndAndFlagsUntilThen) {
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  GameObject& keep = scene.CreateObject("keep", &parent.transform());
  scene.Destroy(child);
  scene.Destroy(child);  // twice is once
  EXPECT_TRUE(child.destroyed());
  // Until the frame ends the object is only flagged and lookups still return it.
  EXPECT_EQ(scene.Find("child"), &child);
  loop.RunFrames(1);
  EXPECT_EQ(scene.Find("child", true), nullptr);
  EXPECT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(parent.transform().GetChild(0), &keep.transform());
  scene.Destroy(parent);
  // Children are flagged together with their parent, at once and not at the end of the frame.
  EXPECT_TRUE(keep.destroyed());
  loop.RunFrames(1);
  EXPECT_EQ(scene.objectCount(), 0);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFixture, ChangesDuringTheWalkAreSafe) {
  // The actor updates first and, in its first Update, destroys, deactivates and spawns.
  Scripted* spawned = nullptr;
  GameObject* victim = nullptr;
  GameObject* sleeper = nullptr;
  int victimDestroys = 0;
  int victimUpdates = 0;
  GameObject& actor = scene.CreateObject("actor");
  // The lambda captures by reference and reads victim and sleeper when Update runs. Both are still
  // null here and are set before the first frame.
  Scripted& actorScript = actor.AddComponent<Scripted>([&](Scripted& self) {
    // Later updates have to stop here, because victim points at a destroyed object once the first
    // frame is over.
    if (self.updates != 1) return;
    scene.Destroy(*victim);
    sleeper->SetActive(false);
    spawned = &scene.CreateObject("spawned").AddComponent<Scripted>(nullptr);
  });
  victim = &scene.CreateObject("victim");
  Scripted& victimScript = victim->AddComponent<Scripted>(nullptr);
  victimScript.destroys = &victimDestroys;
  victimScript.updatesOut = &victimUpdates;
  sleeper = &scene.CreateObject("sleeper");
  Scripted& sleeperScript = sleeper->AddComponent<Scripted>(nullptr);

  loop.RunFrames(1);
  EXPECT_EQ(victimUpdates, 1);          // destroy waits for the frame's end
  EXPECT_EQ(sleeperScript.updates, 0);  // deactivated before its turn
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->updates, 0);  // joins next frame, after its Start
  EXPECT_EQ(victimDestroys, 1);
  EXPECT_EQ(scene.Find("victim", true), nullptr);

  loop.RunFrames(1);
  EXPECT_EQ(actorScript.updates, 2);
  EXPECT_EQ(spawned->updates, 1);
  EXPECT_EQ(sleeperScript.updates, 0);
  sleeper->SetActive(true);
  loop.RunFrames(1);
  EXPECT_EQ(sleeperScript.updates, 1);
}

TEST_F(SceneFixture, ObjectsMadeOrDestroyedByTeardownCallbacksDoNotDangle) {
  // OnDestroy that spawns a child under its dying object and destroys an unrelated object.
  class Spawner : public Cloneable<Spawner> {
   public:
    explicit Spawner(GameObject& other) : _other(other) {}
    void OnDestroy() override {
      scene().CreateObject("late child", &transform());
      scene().Destroy(_other);
      scene().Destroy(gameObject());  // already going: ignored
    }

   private:
    GameObject& _other;
  };
  GameObject& other = scene.CreateObject("other");
  GameObject& dying = scene.CreateObject("dying");
  dying.AddComponent<Spawner>(other);
  scene.Destroy(dying);
  loop.RunFrames(1);
  // One frame has to be enough: the child created and the object destroyed from within OnDestroy
  // must go in the same teardown, not wait for the next one.
  EXPECT_EQ(scene.objectCount(), 0);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFixture, AnObjectOnItsWayOutCannotBeReactivated) {
  class Stubborn : public Cloneable<Stubborn> {
   public:
    void OnDisable() override {
      ++disables;
      // Toggles the object in the middle of its own teardown. If the second call took effect,
      // OnEnable would run again; the test expects one call of each kind, 1 - 1 = 0.
      gameObject().SetActive(false);
      gameObject().SetActive(true);
    }
    void OnEnable() override { ++enables; }
    int disables = 0;
    int enables = 0;
    int* destroyedWithEnables = nullptr;
    void OnDestroy() override { *destroyedWithEnables = enables - disables; }
  };
  // Starts at -1 so that the check for 0 also fails if OnDestroy never runs.
  int balance = -1;
  GameObject& object = scene.CreateObject("stubborn");
  object.AddComponent<Stubborn>().destroyedWithEnables = &balance;
  scene.Destroy(object);
  loop.RunFrames(1);
  EXPECT_EQ(balance, 0);  // every OnEnable matched by an OnDisable, none after the teardown began
}

TEST_F(SceneFixture, ComponentsWithoutPerFrameWorkLeaveTheLists) {
  for (int i = 0; i < 3; ++i) scene.CreateObject("silent").AddComponent<Silent>();
  scene.CreateObject("busy").AddComponent<Scripted>(nullptr);
  // The counts are read after a frame has run. Of the four components only the Scripted one
  // overrides a per-frame callback, its Update, so one entry remains.
  loop.RunFrames(1);
  EXPECT_EQ(scene.updateCount(), 1);
  EXPECT_EQ(scene.lateUpdateCount(), 0);
  EXPECT_EQ(scene.fixedUpdateCount(), 0);
}

TEST_F(SceneFixture, OverridesCountWhateverTheirAccessOrBaseCalls) {
  class Entity : public Cloneable<Entity> {};
  class Chained : public Cloneable<Chained, Entity> {
   public:
    void Update() override {
      // This call must not make the scene take the component for one without an Update. It would
      // then drop out of the list and miss the later frames.
      Entity::Update();  // the base's (empty) Update, called out of habit
      ++updates;
    }
    int updates = 0;
  };
  class PrivateLate : public Cloneable<PrivateLate> {
   public:
    int lates = 0;

   private:
    // C++ checks access against the type a call is made through, so a private override still runs
    // when it is called through the base class.
    void LateUpdate() override { ++lates; }
  };
  Chained& chained = scene.CreateObject("chained").AddComponent<Chained>();
  PrivateLate& late = scene.CreateObject("late").AddComponent<PrivateLate>();
  GameObject& copy = scene.Instantiate(chained.gameObject());
  loop.RunFrames(3);
  EXPECT_EQ(chained.updates, 3);
  EXPECT_EQ(late.lates, 3);
  EXPECT_EQ(copy.GetComponent<Chained>()->updates, 3);
  // chained and its copy make two, so a cloned component is counted as well.
  EXPECT_EQ(scene.updateCount(), 2);
  EXPECT_EQ(scene.lateUpdateCount(), 1);
  EXPECT_EQ(scene.fixedUpdateCount(), 0);
}

TEST_F(SceneFixture, UnloadKeepsOnlySurvivorsAndDestroyAllTakesThemToo) {
  int destroys = 0;
  GameObject& keeper = scene.CreateObject("EventService");
  keeper.SetHidden(true);
  keeper.SetSurvivesSceneLoad(true);
  keeper.AddComponent<Scripted>(nullptr).destroys = &destroys;
  GameObject& keeperChild = scene.CreateObject("driver", &keeper.transform());
  GameObject& level = scene.CreateObject("Level");
  level.AddComponent<Scripted>(nullptr).destroys = &destroys;
  scene.CreateObject("Block", &level.transform());

  // No frame is run in this test: Unload and DestroyAll finish the teardown before they return, so
  // the counter can be read right after each.
  scene.Unload();
  EXPECT_EQ(destroys, 1);
  EXPECT_EQ(scene.Find("Level", true), nullptr);
  // The child was never marked as surviving; it stays because its root does.
  EXPECT_EQ(scene.Find("EventService/driver", true), &keeperChild);
  EXPECT_TRUE(keeper.hidden());
  scene.DestroyAll();
  EXPECT_EQ(destroys, 2);
  EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(SceneFixture, SurvivingAsAChildIsReported) {
  LogCapture log;
  GameObject& parent = scene.CreateObject("parent");
  // The flag is set on an object that has a parent, and the warning must name that object.
  scene.CreateObject("child", &parent.transform()).SetSurvivesSceneLoad(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "child"));
}

struct Counter {
  explicit Counter(int start) : value(start) {}
  int value;
};

TEST_F(SceneFixture, SystemsAreOnePerTypeAndGoAfterTheObjects) {
  EXPECT_EQ(scene.GetSystem<Counter>(), nullptr);
  Counter& counter = scene.AddSystem<Counter>(5);
  // A second AddSystem of the same type creates nothing and ignores its argument: the first system
  // is returned and its value stays 5, not 9.
  EXPECT_EQ(&scene.AddSystem<Counter>(9), &counter);
  EXPECT_EQ(scene.GetSystem<Counter>()->value, 5);
  EXPECT_EQ(scene.GetSystem<Marker>(), nullptr);
}

TEST(SceneTeardown, ComponentsReachSystemsWhileTheSceneGoes) {
  // A collider unregistering from the physics world in OnDestroy must find the world alive.
  struct Registry {
    explicit Registry(int& liveAtEnd) : liveAtEnd(liveAtEnd) {}
    // The count is copied out here because the registry no longer exists when the test checks it.
    ~Registry() { liveAtEnd = live; }
    int& liveAtEnd;
    int live = 0;
  };
  class Member : public Cloneable<Member> {
   public:
    void Awake() override { ++scene().GetSystem<Registry>()->live; }
    // The system is dereferenced without a check, so it must still be registered while the scene
    // destroys its components.
    void OnDestroy() override { --scene().GetSystem<Registry>()->live; }
  };
  int liveAtEnd = -1;
  {
    Scene scene;
    Registry& registry = scene.AddSystem<Registry>(liveAtEnd);
    scene.CreateObject("a").AddComponent<Member>();
    scene.CreateObject("b").AddComponent<Member>();
    // Awake runs inside AddComponent, so both members are counted before any frame.
    EXPECT_EQ(registry.live, 2);
  }
  // Two members joined and two left before the registry was destroyed, 2 - 2 = 0. Had the registry
  // gone first, it would have reported 2.
  EXPECT_EQ(liveAtEnd, 0);
}

TEST(SceneActive, FirstSceneIsActiveUntilItGoes) {
  // Holds only while no other scene is alive, so this is a plain TEST: the scene of SceneFixture
  // would already be the active one.
  EXPECT_FALSE(Scene::HasActive());
  {
    Scene first;
    Scene second;
    EXPECT_EQ(&Scene::Active(), &first);
    second.MakeActive();
    EXPECT_EQ(&Scene::Active(), &second);
    // Locals are destroyed in reverse order, so second goes while first is active, and then the
    // active scene itself goes and leaves none.
    first.MakeActive();
  }
  EXPECT_FALSE(Scene::HasActive());
}

}  // namespace
}  // namespace vellomar
