#pragma once

// Bodies for Box2D, the reference the physics tests and benchmark compare with: fully bouncy
// frictionless bullets and static boxes, as the match's balls and blocks.
#include <box2d/box2d.h>

#include <cstdint>

namespace vellomar {

inline b2Body* AddBox2DBall(b2World& world, b2Vec2 position, b2Vec2 velocity, float radius,
                            float gravityScale, uint16_t maskBits = 0xFFFF) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.bullet = true;
  def.position = position;
  def.linearVelocity = velocity;
  def.gravityScale = gravityScale;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1.f;
  fixture.friction = 0.f;
  fixture.restitution = 1.f;
  fixture.filter.categoryBits = 0x0002;
  fixture.filter.maskBits = maskBits;
  body->CreateFixture(&fixture);
  return body;
}

inline b2Body* AddBox2DBox(b2World& world, b2Vec2 centre, b2Vec2 half) {
  b2BodyDef def;
  def.position = centre;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(half.x, half.y);
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.friction = 0.f;
  body->CreateFixture(&fixture);
  return body;
}

}  // namespace vellomar
