// Contacts reach every component that overrides a contact callback, however it came by the
// override (its own, a base's) and however it was made (added, cloned), and no other.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace vellomar {
namespace {

// Hears both kinds of contact with overrides of its own.
class Listener : public Cloneable<Listener> {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
  void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
  int collisions = 0;
  int triggers = 0;
};

// Takes its overrides from its base.
class InheritedListener final : public Cloneable<InheritedListener, Listener> {};

// Overrides nothing: a contact passes it by.
class Bystander final : public Cloneable<Bystander> {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// At its first collision, adds a listener to its own object.
class Recruiter final : public Cloneable<Recruiter> {
 public:
  void OnCollisionEnter2D(const Collision2D&) override {
    if (recruit == nullptr) recruit = &gameObject().AddComponent<Listener>();
  }
  Listener* recruit = nullptr;
};

class ContactListenersTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }

  GameObject& Box(Vec2 at, bool trigger) {
    GameObject& box = _scene.CreateObject("Box");
    box.transform().SetPosition(at);
    auto& collider = box.AddComponent<BoxCollider2D>();
    collider.SetSize({1.f, 1.f});
    collider.SetIsTrigger(trigger);
    box.AddComponent<Bystander>();
    box.AddComponent<InheritedListener>();
    return box;
  }
  GameObject& Ball(Vec2 at, Vec2 velocity) {
    GameObject& ball = _scene.CreateObject("Ball");
    ball.transform().SetPosition(at);
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.f);
    body.SetVelocity(velocity);
    body.SetSharedMaterial(_bouncy);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    ball.AddComponent<Listener>();
    return ball;
  }

  std::shared_ptr<const PhysicsMaterial2D> _bouncy =
      std::make_shared<const PhysicsMaterial2D>(PhysicsMaterial2D{"Ball", 1.f, 0.f});
  Scene _scene;
  FrameLoop _loop{_scene};
};

TEST_F(ContactListenersTest, ACollisionReachesOwnInheritedAndClonedOverrides) {
  GameObject& original = Box({0.f, 5.f}, false);
  GameObject& box = _scene.Instantiate(original, nullptr, true);
  box.transform().SetPosition({0.f, 1.f, 0.f});
  original.SetActive(false);
  GameObject& ball = Ball({0.f, 0.f}, {0.f, 6.f});
  _loop.RunFrames(10);
  EXPECT_EQ(ball.GetComponent<Listener>()->collisions, 1);
  EXPECT_EQ(box.GetComponent<InheritedListener>()->collisions, 1);
  EXPECT_EQ(original.GetComponent<InheritedListener>()->collisions, 0);
  EXPECT_EQ(ball.GetComponent<Listener>()->triggers, 0);
  EXPECT_GT(box.GetComponent<Bystander>()->updates, 0) << "a bystander still takes its phases";
}

TEST_F(ContactListenersTest, ATriggerReachesOwnAndInheritedOverrides) {
  GameObject& box = Box({0.f, 1.f}, true);
  GameObject& ball = Ball({0.f, 0.f}, {0.f, 6.f});
  _loop.RunFrames(10);
  EXPECT_EQ(box.GetComponent<InheritedListener>()->triggers, 1);
  EXPECT_EQ(ball.GetComponent<Listener>()->triggers, 1);
  EXPECT_EQ(ball.GetComponent<Listener>()->collisions, 0);
}

TEST_F(ContactListenersTest, ListenersFollowTheComponentListAsItChanges) {
  // A ball bouncing between a floor and a ceiling: a collision every few frames.
  Box({0.f, -1.f}, false);
  Box({0.f, 1.f}, false);
  GameObject& ball = Ball({0.f, 0.f}, {0.f, 6.f});
  Listener& first = *ball.GetComponent<Listener>();
  Bystander& bystander = ball.AddComponent<Bystander>();
  Recruiter& recruiter = ball.AddComponent<Recruiter>();
  Listener& last = ball.AddComponent<Listener>();
  auto runUntilCollisions = [&](int count) {
    for (int frame = 0; frame < 200 && last.collisions < count; ++frame) _loop.RunFrames(1);
    ASSERT_EQ(last.collisions, count);
  };
  runUntilCollisions(1);
  ASSERT_NE(recruiter.recruit, nullptr);
  EXPECT_EQ(first.collisions, 1);
  EXPECT_EQ(recruiter.recruit->collisions, 0) << "added during the contact: it hears the next one";
  // The components after the first move down a place once it is gone.
  _scene.Destroy(first);
  _scene.Destroy(bystander);
  _loop.RunFrames(1);
  const int before = last.collisions;
  runUntilCollisions(before + 2);
  EXPECT_EQ(recruiter.recruit->collisions, 2);
}

}  // namespace
}  // namespace vellomar
