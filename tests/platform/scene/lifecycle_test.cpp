/*
 * Runs a table of small scripted scenes and compares the exact sequence of component callbacks
 * with the expected one. Each case gets a new World: its optional setUp builds objects, the log is
 * cleared, and act performs the change under test. The lists must match entry for entry, so an
 * extra callback fails a case just as a missing one does. Entries start with the object's name,
 * which makes the order between parents and children visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// Writes "<object>.<callback>" for every callback it gets.
class Recorder : public Cloneable<Recorder> {
 public:
  explicit Recorder(Calls& calls) : _calls(&calls) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { _calls->push_back(gameObject().name() + "." + what); }
  Calls* _calls;
};

struct World {
  World() { Time::Reset(); }
  Calls calls;  // first, so it outlives the scene's teardown callbacks
  Scene scene;
  FrameLoop loop{scene};
  // The active flag is set before the Recorder is added, so with active false the component
  // arrives on an inactive object and logs nothing yet.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& object = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    object.SetActive(active);
    object.AddComponent<Recorder>(calls);
    return object;
  }
};

struct LifecycleCase {
  const char* name;
  std::function<void(World&)> setUp;  // before the log is cleared
  std::function<void(World&)> act;
  Calls expected;
};

// Inactive objects are searched too, since several cases look up a deactivated one. The name must
// exist, because the result is dereferenced.
GameObject& Named(World& w, const char* name) { return *w.scene.Find(name, true); }

const LifecycleCase kCases[] = {
    {"added to an active object: awake and enable at once, start before the first update",
     nullptr,
     [](World& w) {
       w.Make("A");
       w.loop.RunFrames(2);
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate",
      "A.Update", "A.LateUpdate"}},
    {"added to an inactive object: nothing until the first activation",
     nullptr,
     [](World& w) {
       GameObject& a = w.Make("A", nullptr, false);
       w.loop.RunFrames(1);
       a.SetActive(true);
       w.loop.RunFrames(1);
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"deactivating a parent disables the subtree parent first; reactivating does not awake again",
     [](World& w) {
       GameObject& p = w.Make("P");
       w.Make("C", &p);
       w.loop.RunFrames(1);
     },
     [](World& w) {
       Named(w, "P").SetActive(false);
       // The whole subtree is inactive, so this frame adds nothing to the log.
       w.loop.RunFrames(1);
       Named(w, "P").SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"an inactive child stays silent while its parent toggles",
     [](World& w) {
       GameObject& p = w.Make("P");
       w.Make("C", &p, false);
     },
     [](World& w) {
       Named(w, "P").SetActive(false);
       Named(w, "P").SetActive(true);
       // No frame has run so far, so P is still owed its Start and gets it here, after the
       // toggling.
       w.loop.RunFrames(1);
     },
     {"P.OnDisable", "P.OnEnable", "P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate"}},
    {"a child activated under an inactive parent waits for the parent",
     [](World& w) {
       GameObject& p = w.Make("P", nullptr, false);
       w.Make("C", &p, false);
     },
     [](World& w) {
       Named(w, "C").SetActive(true);
       w.loop.RunFrames(1);
       // P gets both Awake and OnEnable before C gets its Awake; the two callbacks are not done in
       // separate passes over the subtree. No frame follows, so no Start is expected.
       Named(w, "P").SetActive(true);
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
    {"a component disabled before its first frame gets no start until enabled",
     nullptr,
     [](World& w) {
       GameObject& a = w.Make("A");
       // Awake and OnEnable already ran inside Make, so this logs OnDisable. Start stays due and
       // comes in the first frame after the component is enabled again.
       a.GetComponent<Recorder>()->SetEnabled(false);
       w.loop.RunFrames(1);
       a.GetComponent<Recorder>()->SetEnabled(true);
       w.loop.RunFrames(1);
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
      "A.LateUpdate"}},
    {"destroy waits for the end of the frame and takes the children, disable before destroy",
     [](World& w) {
       GameObject& p = w.Make("P");
       w.Make("C", &p);
       w.loop.RunFrames(1);
     },
     [](World& w) {
       w.scene.Destroy(Named(w, "P"));
       // Marks the moment of the request, so the list shows that no callback ran inside Destroy
       // itself. In the teardown both objects get OnDisable before either gets OnDestroy.
       w.calls.push_back("requested");
       w.loop.RunFrames(1);
       w.loop.RunFrames(1);
     },
     {"requested", "P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
      "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
    {"an object never activated is destroyed without callbacks",
     [](World& w) { w.Make("A", nullptr, false); },
     [](World& w) {
       w.scene.Destroy(Named(w, "A"));
       w.loop.RunFrames(1);
     },
     {}},
    {"destroying one component leaves the object's others",
     [](World& w) {
       GameObject& a = w.Make("A");
       // Both recorders log under the same name, so each callback appears twice while the
       // destruction is pending and once in the frame after it.
       a.AddComponent<Recorder>(w.calls);
       w.loop.RunFrames(1);
     },
     [](World& w) {
       GameObject& a = Named(w, "A");
       w.scene.Destroy(*a.GetComponent<Recorder>());
       w.loop.RunFrames(1);
       w.loop.RunFrames(1);
     },
     {"A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate", "A.OnDisable",
      "A.OnDestroy", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
};

TEST(Lifecycle, CallsFollowTheDocumentedOrder) {
  for (const LifecycleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    World world;
    if (c.setUp) c.setUp(world);
    // Drops what setUp logged, such as the Awake and OnEnable from Make, so that expected lists
    // only what act causes.
    world.calls.clear();
    c.act(world);
    // Compared while world is still alive, so the callbacks of its teardown are not part of the
    // list.
    EXPECT_THAT(world.calls, ElementsAreArray(c.expected));
  }
}

}  // namespace
}  // namespace vellomar
