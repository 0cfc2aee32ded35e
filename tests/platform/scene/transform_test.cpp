/*
 * Checks how a hierarchy of transforms turns local placements into world ones and back, how
 * objects move between parents, and what a derived transform hears about it. The arithmetic is
 * tested in two ways: against worked values with a small tolerance, and bit for bit between two
 * routes to the same result. Scenarios create their objects through a Scene and keep references to
 * the transforms while further objects are added. The last tests put a recording transform and a
 * recording component into the scene and compare the order of their callbacks.
 */
#include "platform/scene/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

// The tolerance is absolute and suits the small coordinates used here, where turns may leave
// rounding behind. A failure is reported at these lines, so callers name their case with
// SCOPED_TRACE.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Placement {
  Vec3 position;
  float rotation;
  Vec3 scale;
};

// The expected values belong to the child; the parent is a root, so its local values are also its
// world values.
struct WorldCase {
  const char* name;
  Placement parent;
  Placement child;
  Vec3 worldPosition;
  float worldRotation;
  Vec3 lossyScale;
};

TEST(Transform, WorldValuesComeThroughTheParent) {
  // In the last case the offset (1, 2, 1) is scaled to (2, 4, 1), turned by 180 degrees to (-2,
  // -4, 1) and moved by (0, 0, -10) to (-2, -4, -9). Rotations add, as in 90 + 15 = 105, and
  // scales multiply per axis, as in 2 * 0.5 = 1.
  const WorldCase kCases[] = {
      {"translation only", {{1, 2, 3}, 0, {1, 1, 1}}, {{4, 5, 6}, 0, {1, 1, 1}}, {5, 7, 9}, 0, {1, 1, 1}},
      {"parent scale stretches the offset",
       {{0, 0, 0}, 0, {2, 3, 1}},
       {{1, 1, 0}, 0, {1, 1, 1}},
       {2, 3, 0},
       0,
       {2, 3, 1}},
      {"parent rotation turns the offset counter-clockwise",
       {{10, 0, 0}, 90, {1, 1, 1}},
       {{1, 0, 0}, 15, {1, 1, 1}},
       {10, 1, 0},
       105,
       {1, 1, 1}},
      {"scale then rotation then translation",
       {{0, 0, -10}, 180, {2, 2, 1}},
       {{1, 2, 1}, 0, {0.5f, 1, 1}},
       {-2, -4, -9},
       180,
       {1, 2, 1}},
  };
  for (const WorldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    parent.SetLocalPosition(c.parent.position);
    parent.SetLocalRotation(c.parent.rotation);
    parent.SetLocalScale(c.parent.scale);
    Transform& child = scene.CreateObject("child", &parent).transform();
    child.SetLocalPosition(c.child.position);
    child.SetLocalRotation(c.child.rotation);
    child.SetLocalScale(c.child.scale);
    ExpectNear(child.position(), c.worldPosition);
    EXPECT_NEAR(child.rotation(), c.worldRotation, 1e-4f);
    ExpectNear(child.lossyScale(), c.lossyScale);
    // Setting the world values back gives the same local ones.
    const Vec3 local = child.localPosition();
    child.SetPosition(c.worldPosition);
    ExpectNear(child.localPosition(), local);
    // Undoing a scale needs it to be nonzero on each axis, which holds for the whole table.
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, -1, 2})), {3, -1, 2});
  }
}

// Every bit of each coordinate, so that a sign of zero or a last digit counts too.
void ExpectSameBits(Vec3 actual, Vec3 expected) {
  // The comparison is between integers, but the floats are printed, because bit patterns would
  // tell a reader little.
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.x), std::bit_cast<uint32_t>(expected.x))
      << actual.x << " " << expected.x;
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.y), std::bit_cast<uint32_t>(expected.y))
      << actual.y << " " << expected.y;
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.z), std::bit_cast<uint32_t>(expected.z))
      << actual.z << " " << expected.z;
}

// A chain of transforms in one scene, its placements listed from the innermost to the root; the
// innermost is returned.
Transform& PlaceChain(Scene& scene, const std::vector<Placement>& chain) {
  Transform* parent = nullptr;
  // Walks the list backwards because a parent has to exist before its child is created: the last
  // entry becomes the root.
  for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
    Transform& at = scene.CreateObject("level", parent).transform();
    at.SetLocalPosition(level->position);
    at.SetLocalRotation(level->rotation);
    at.SetLocalScale(level->scale);
    parent = &at;
  }
  // The chain must hold at least one placement; with none, parent would still be null here.
  return *parent;
}

TEST(Transform, PointsTransformedTogetherMatchOneByOneToTheBit) {
  // Chains from the innermost level up, with scales and turns that round differently when the
  // levels are folded together or applied in another order.
  const std::vector<std::vector<Placement>> kChains = {
      {{{0.1f, -0.3f, 0}, 0, {1, 1, 1}}},
      {{{1.f / 3.f, 2, 0}, 0, {0.7f, 1.3f, 1}}, {{-7.25f, 0.01f, 10}, 0, {0.0123f, 0.0123f, 1}}},
      {{{5, 5, 0}, 30, {1, 1, 1}}, {{0, 0, 0}, 0, {1, 1, 1}}, {{3, -2, 1}, -90, {2, 0.5f, 1}}},
      {{{0.3f, 0.7f, 0}, 0, {-1, 1, 1}},
       {{1e-3f, 0, 0}, 1e-3f, {1e4f, 1e-4f, 1}},
       {{0, 0, -0.f}, 0, {1, 1, 1}},
       {{12.5f, -40.f, 10}, 0, {0.0185185f, 0.0185185f, 1}}},
  };
  // The first two points differ only in their sign bits. Adding +0 to -0 gives +0, so skipping a
  // level that moves by zero can change the result's bits. Coordinates as far apart as 1e-7 and
  // -1e7 help to expose a changed order of operations.
  const std::vector<Vec3> kPoints = {{0, 0, 0},     {-0.f, -0.f, -0.f}, {-540, -960, 0},
                                     {540, 960, 0}, {0.1f, 0.2f, 0.3f}, {1e-7f, -1e7f, 0}};
  for (size_t c = 0; c < kChains.size(); ++c) {
    SCOPED_TRACE("chain " + std::to_string(c));
    Scene scene;
    Transform* innermost = &PlaceChain(scene, kChains[c]);
    // TransformPoints overwrites its argument, so it gets a copy and kPoints keeps the inputs for
    // the single calls.
    std::vector<Vec3> points = kPoints;
    innermost->TransformPoints(points);
    for (size_t p = 0; p < points.size(); ++p) {
      SCOPED_TRACE("point " + std::to_string(p));
      ExpectSameBits(points[p], innermost->TransformPoint(kPoints[p]));
    }
  }
}

TEST(Transform, WorldPositionOfAChildIsItsParentsPointToTheBit) {
  // One level below a root (the common case, written by a shorter path) and deeper, unturned and
  // turned, with a flattened axis: reading and writing the world position agree with the walk.
  const std::vector<std::vector<Placement>> kParents = {
      {{{0.1f, -0.3f, 2}, 0, {0.7f, 1.3f, 1}}},
      {{{-4, 9, 0}, 37, {1.5f, 0.25f, 1}}},
      {{{3, 1, 0}, 0, {0, 2, 1}}},
      {{{1.f / 3.f, 2, 0}, 0, {0.7f, 1.3f, 1}}, {{-7.25f, 0.01f, 10}, 12, {0.0123f, 0.0123f, 1}}},
  };
  const std::vector<Vec3> kPoints = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {-540, -960, 0}, {0.1f, 0.2f, 0.3f}};
  for (size_t c = 0; c < kParents.size(); ++c) {
    SCOPED_TRACE("parents " + std::to_string(c));
    Scene scene;
    Transform* parent = &PlaceChain(scene, kParents[c]);
    Transform& child = scene.CreateObject("child", parent).transform();
    for (size_t p = 0; p < kPoints.size(); ++p) {
      SCOPED_TRACE("point " + std::to_string(p));
      child.SetLocalPosition(kPoints[p]);
      ExpectSameBits(child.position(), parent->TransformPoint(kPoints[p]));
      // Setting the local position may already have raised the flag; clearing it makes the check
      // below prove that SetPosition raises it too.
      child.SetHasChanged(false);
      child.SetPosition(kPoints[p]);
      // A parent with scale 0 on x has no true inverse there, so the expected value is not worked
      // out by hand but taken from InverseTransformPoint for the same point.
      ExpectSameBits(child.localPosition(), parent->InverseTransformPoint(kPoints[p]));
      EXPECT_TRUE(child.hasChanged());
    }
  }
}

TEST(Transform, SetParentKeepsWorldOrLocalValues) {
  for (const bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "world position stays" : "local values stay");
    Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Transform& child = scene.CreateObject("child").transform();
    child.SetLocalPosition({1, 1, 0});
    child.SetLocalRotation(30);
    child.SetParent(&parent, worldPositionStays);
    EXPECT_EQ(child.parent(), &parent);
    if (worldPositionStays) {
      ExpectNear(child.position(), {1, 1, 0});
      EXPECT_NEAR(child.rotation(), 30, 1e-4f);
      // The world scale stays 1 under a parent scaled by 2, so the local scale must have dropped
      // to a half on x and y.
      ExpectNear(child.lossyScale(), {1, 1, 1});
    } else {
      ExpectNear(child.localPosition(), {1, 1, 0});
      // Local (1, 1) is scaled to (2, 2), turned by 90 degrees to (-2, 2) and moved by 5 on x,
      // which gives (3, 2). The rotation is 30 + 90 = 120.
      ExpectNear(child.position(), {3, 2, 0});
      EXPECT_NEAR(child.rotation(), 120, 1e-4f);
    }
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.parent(), nullptr);
    // A detached transform joins the end of the root list, behind the parent created before it.
    EXPECT_EQ(scene.roots().back(), &child);
  }
}

TEST(Transform, RefusesAParentInsideItsOwnSubtree) {
  Scene scene;
  LogCapture log;
  Transform& a = scene.CreateObject("a").transform();
  Transform& b = scene.CreateObject("b", &a).transform();
  // b is already a child of a, so accepting this would close a cycle; the next call is the
  // shortest such cycle. Each refusal logs one error and leaves both parents as they were.
  a.SetParent(&b);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(Transform, FindsByPathAndKeepsSiblingOrder) {
  Scene scene;
  Transform& root = scene.CreateObject("root").transform();
  Transform& a = scene.CreateObject("a", &root).transform();
  Transform& b = scene.CreateObject("b", &root).transform();
  Transform& c = scene.CreateObject("c", &a).transform();
  c.gameObject().SetActive(false);
  Transform& d = scene.CreateObject("d", &c).transform();

  EXPECT_EQ(root.Find("a"), &a);
  EXPECT_EQ(root.Find("a/c/d"), &d);   // through an inactive object
  EXPECT_EQ(root.Find("c"), nullptr);  // a path, not a search
  EXPECT_EQ(root.Find("a/x"), nullptr);
  EXPECT_EQ(a.Find("c/d"), &d);

  EXPECT_EQ(root.childCount(), 2);
  EXPECT_EQ(root.GetChild(0), &a);
  EXPECT_EQ(root.GetChild(1), &b);
  b.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  b.SetSiblingIndex(7);  // past the end: last
  // With two children the last index is 1, so 7 is cut down to it.
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  // Capturing starts only here, so the count covers just the two lookups outside the range.
  LogCapture log;
  EXPECT_EQ(root.GetChild(2), nullptr);
  EXPECT_EQ(root.GetChild(-1), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(Transform, ChangeFlagReachesTheSubtree) {
  Scene scene;
  Transform& parent = scene.CreateObject("parent").transform();
  Transform& child = scene.CreateObject("child", &parent).transform();
  Transform& other = scene.CreateObject("other").transform();
  // Clears whatever creation left behind, so that the checks below see the effect of the one move.
  for (Transform* t : {&parent, &child, &other}) t->SetHasChanged(false);
  parent.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(parent.hasChanged());
  EXPECT_TRUE(child.hasChanged());
  EXPECT_FALSE(other.hasChanged());
}

// A derived transform that notes what its base tells it, as a UI rectangle relies on.
class TrackingTransform : public Cloneable<TrackingTransform, Transform> {
 public:
  // Not owned, and null until a test sets it, so callbacks during creation go unrecorded. A clone
  // gets the same pointer and writes to the same list.
  std::vector<std::string>* calls = nullptr;
  void OnTransformParentChanged() override { Note("parent changed"); }

 protected:
  void OnLocalChanged() override { Note("local changed"); }

 private:
  void Note(const char* what) {
    if (calls) calls->push_back(what);
  }
};

// Notes the local x at the moment OnEnable runs, which shows whether the placement was final by
// then.
class EnableNoter : public Cloneable<EnableNoter> {
 public:
  explicit EnableNoter(std::vector<std::string>& calls) : _calls(&calls) {}
  void OnEnable() override {
    // The cast cuts the fraction off towards zero, so -9.99 would read as -9; the positions used
    // must come out as exact whole numbers.
    _calls->push_back("enabled at x=" + std::to_string(static_cast<int>(transform().localPosition().x)));
  }

 private:
  std::vector<std::string>* _calls;
};

TEST(Transform, ReparentingTellsTheTransformBeforeTheSubtreeWakes) {
  // Declared before the scene so that it is destroyed after it, since the transform and the
  // component both point to it.
  std::vector<std::string> calls;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& sleeping = scene.CreateObject("sleeping");
  // Below an inactive parent the new component is not enabled when it is added; OnEnable waits for
  // the move to an active one.
  sleeping.SetActive(false);
  GameObject& object = scene.CreateObjectWith<TrackingTransform>("rect", &sleeping.transform());
  auto& tracking = static_cast<TrackingTransform&>(object.transform());
  tracking.calls = &calls;
  object.AddComponent<EnableNoter>(calls);
  object.transform().SetParent(&parent.transform(), true);
  // World x stays 0 under a parent at 10, so local x becomes -10. Were the component enabled any
  // earlier, it would read the old local x of 0.
  EXPECT_THAT(calls, testing::ElementsAre("local changed", "parent changed", "enabled at x=-10"));
}

TEST(Transform, InstantiatePlacesADerivedTransformThroughItsSetters) {
  std::vector<std::string> calls;
  Scene scene;
  GameObject& original = scene.CreateObjectWith<TrackingTransform>("rect");
  original.transform().SetLocalPosition({3, 0, 0});
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetLocalPosition({1, 0, 0});

  GameObject& kept = scene.Instantiate(original, &parent.transform(), true);
  auto& keptTransform = static_cast<TrackingTransform&>(kept.transform());
  // Exact equality is enough here, as 3 - 1 = 2 and 2 + 1 = 3 lose nothing in float.
  EXPECT_EQ(keptTransform.position(), (Vec3{3, 0, 0}));
  keptTransform.calls = &calls;
  GameObject& again = scene.Instantiate(kept, &parent.transform(), true);
  EXPECT_EQ(again.transform().localPosition(), (Vec3{2, 0, 0}));
  // The copy's tracker list is copied too: it records the copy's placement.
  EXPECT_THAT(calls, testing::Contains("local changed"));
  EXPECT_THAT(calls, testing::Not(testing::Contains("parent changed")));  // same parent as its original
  calls.clear();
  scene.Instantiate(kept, nullptr, false);
  // With the last argument false the local values stay as copied, so no local change is noted,
  // only the step from kept's parent to the root level.
  EXPECT_THAT(calls, testing::ElementsAre("parent changed"));
}

}  // namespace
}  // namespace vellomar
