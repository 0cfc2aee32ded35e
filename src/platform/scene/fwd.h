#pragma once

namespace vellomar {

class CloneContext;
class Component;
class GameObject;
class IFrameSystem;
class Scene;
class Transform;

// Defined by the physics engine; the scene only passes them to components.
class Collider2D;
class Collision2D;

}  // namespace vellomar
