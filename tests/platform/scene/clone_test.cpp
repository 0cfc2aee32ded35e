/*
 * Exercises Scene::Instantiate on a three-level template: which references move to the copy, which
 * state is carried over, where the copy lands and which components are skipped. The fixture gives
 * each test a fresh scene, with one object outside the template so that outward references can be
 * told from inward ones. Linker hands its pointers to the CloneContext in RemapReferences, and the
 * tests compare the copy's pointers with those of the template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/log.h"
#include "platform/scene/clone_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace vellomar {
namespace {

// Holds settings and references of every kind a pooled template has.
class Linker : public Cloneable<Linker> {
 public:
  int speed = 0;
  std::string label;
  GameObject* object = nullptr;
  Transform* transformRef = nullptr;
  Linker* peer = nullptr;
  int awakes = 0;

  void Awake() override { ++awakes; }
  // Each pointer member has to be passed here, or the copy would keep pointing into the template.
  // Remap redirects those whose target was cloned and leaves the others alone.
  void RemapReferences(const CloneContext& context) override {
    context.Remap(object);
    context.Remap(transformRef);
    context.Remap(peer);
  }
};

class NotCloneable : public Component {};

// Members are initialized in declaration order, so scene comes first and each parent precedes its
// child.
struct CloneFixture : testing::Test {
  Scene scene;
  GameObject& outside = scene.CreateObject("outside");
  GameObject& root = scene.CreateObject("template");
  GameObject& child = scene.CreateObject("child", &root.transform());
  GameObject& grandchild = scene.CreateObject("grandchild", &child.transform());
  Linker& rootLinker = root.AddComponent<Linker>();
  Linker& childLinker = child.AddComponent<Linker>();
};

TEST_F(CloneFixture, ReferencesInsideFollowTheCopyAndOutsideOnesStay) {
  rootLinker.speed = 7;
  rootLinker.label = "ball";
  rootLinker.object = &grandchild;
  rootLinker.transformRef = &outside.transform();
  rootLinker.peer = &childLinker;
  childLinker.object = &outside;
  childLinker.peer = &rootLinker;
  childLinker.transformRef = &root.transform();
  root.SetTag("Ball");
  root.SetLayer(8);

  GameObject& copy = scene.Instantiate(root);
  Linker& copyLinker = *copy.GetComponent<Linker>();
  GameObject& copyChild = copy.transform().Find("child")->gameObject();
  GameObject& copyGrandchild = copyChild.transform().GetChild(0)->gameObject();
  Linker& copyChildLinker = *copyChild.GetComponent<Linker>();

  EXPECT_NE(&copy, &root);
  EXPECT_EQ(copy.name(), "template");
  EXPECT_EQ(copy.tag(), "Ball");
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_EQ(copyLinker.speed, 7);
  EXPECT_EQ(copyLinker.label, "ball");
  EXPECT_EQ(copyLinker.object, &copyGrandchild);
  EXPECT_EQ(copyLinker.transformRef, &outside.transform());
  EXPECT_EQ(copyLinker.peer, &copyChildLinker);
  EXPECT_EQ(copyChildLinker.object, &outside);
  EXPECT_EQ(copyChildLinker.peer, &copyLinker);
  EXPECT_EQ(copyChildLinker.transformRef, &copy.transform());
  // The original is untouched.
  EXPECT_EQ(rootLinker.object, &grandchild);
  EXPECT_EQ(rootLinker.peer, &childLinker);
  // Four objects from the fixture plus the three of the copied subtree.
  EXPECT_EQ(scene.objectCount(), 7);
}

TEST_F(CloneFixture, TheCopyWakesUpWhereItLandsAndTheOriginalDoesNot) {
  GameObject& inactiveParent = scene.CreateObject("pool");
  inactiveParent.SetActive(false);
  GameObject& parked = scene.Instantiate(root, &inactiveParent.transform());
  // The copy keeps its own active flag, but its parent is inactive, so Awake has to wait.
  EXPECT_FALSE(parked.GetComponent<Linker>()->awoken());
  EXPECT_TRUE(parked.activeSelf());
  EXPECT_FALSE(parked.activeInHierarchy());

  // rootLinker.awakes is already 1, so the copy starts from 1 and its own Awake brings it to 2.
  GameObject& live = scene.Instantiate(root);
  // Settings are copied (the count of one Awake), lifecycle state is not: one Awake of its own.
  EXPECT_EQ(live.GetComponent<Linker>()->awakes, 2);
  EXPECT_EQ(rootLinker.awakes, 1);

  root.SetActive(false);
  GameObject& fromInactive = scene.Instantiate(root);
  EXPECT_FALSE(fromInactive.activeSelf());
  EXPECT_FALSE(fromInactive.GetComponent<Linker>()->awoken());
}

TEST_F(CloneFixture, PlacementFollowsWorldPositionStays) {
  root.transform().SetLocalPosition({1, 2, 0});
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  // With false, the local (1, 2, 0) is kept and the parent's (10, 0, 0) adds to it, giving (11, 2,
  // 0). With true, the world position (1, 2, 0) is kept instead.
  GameObject& local = scene.Instantiate(root, &parent.transform(), false);
  GameObject& world = scene.Instantiate(root, &parent.transform(), true);
  EXPECT_EQ(local.transform().position(), (Vec3{11, 2, 0}));
  EXPECT_EQ(world.transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(world.transform().parent(), &parent.transform());
}

TEST_F(CloneFixture, ComponentInstantiateReturnsTheCopysComponent) {
  childLinker.speed = 3;
  // Cloning a component clones its whole object and the subtree below it. No parent is passed, so
  // the copy of child is a root, with the copied grandchild as its one child.
  Linker& copy = scene.Instantiate(childLinker);
  EXPECT_NE(&copy, &childLinker);
  EXPECT_EQ(copy.speed, 3);
  EXPECT_EQ(copy.gameObject().name(), "child");
  EXPECT_EQ(copy.transform().parent(), nullptr);
  EXPECT_EQ(copy.transform().childCount(), 1);
}

TEST_F(CloneFixture, AComponentWithoutCloneIsLeftOutAndLogged) {
  child.AddComponent<NotCloneable>();
  // Has to exist before Instantiate runs, since the error is logged during the cloning.
  LogCapture log;
  GameObject& copy = scene.Instantiate(child);
  EXPECT_EQ(copy.GetComponent<NotCloneable>(), nullptr);
  EXPECT_NE(copy.GetComponent<Linker>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NotCloneable"));
}

}  // namespace
}  // namespace vellomar
