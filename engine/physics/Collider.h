#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

// The fields a collider's solid is made from besides its transform, each
// type filling those it has: equal fields and an unmoved transform give the
// same worldShape().
struct ShapeFields {
  Vector3 center;
  Vector3 size;
  float radius = 0, height = 0;
  int direction = 0;
  // To the bit (Vector3's == allows for rounding).
  bool operator==(const ShapeFields& o) const {
    return center.x == o.center.x && center.y == o.center.y && center.z == o.center.z && size.x == o.size.x &&
           size.y == o.size.y && size.z == o.size.z && radius == o.radius && height == o.height &&
           direction == o.direction;
  }
};

// Base of every collider. The physics world picks colliders up as they join
// the scene and follows their transforms; the game only sets these fields.
class Collider : public Component {
 public:
  bool enabled = true;
  bool isTrigger = false;
  Vector3 center;  // in the object's local space

  // The solid in world space as the transform places it right now.
  virtual ColliderShape worldShape() const = 0;
  virtual ShapeFields shapeFields() const = 0;
  // World-space axis-aligned bounds.
  virtual Bounds bounds() const { return isAttached() ? worldShape().bounds() : Bounds(); }
  // The point of the collider nearest to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const { return worldShape().ClosestPoint(p); }
  // The nearest rigid body on this object or above it, if any. Kept until a
  // body joins or leaves the scene or an object changes parent.
  Rigidbody* attachedRigidbody() const;
  void Fields(FieldVisitor& v) override {
    v.Field("enabled", enabled);
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
  }

 private:
  // A copy starts with nothing found: its place in the hierarchy is its own.
  struct FoundBody {
    Rigidbody* body = nullptr;
    std::uint64_t version = UINT64_MAX;
    FoundBody() = default;
    FoundBody(const FoundBody&) {}
    FoundBody& operator=(const FoundBody&) = delete;
  };
  mutable FoundBody found_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  ColliderShape worldShape() const override;
  ShapeFields shapeFields() const override { return {center, size}; }
  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("size", size);
  }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape worldShape() const override;
  ShapeFields shapeFields() const override { return {.center = center, .size = {}, .radius = radius}; }
  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("radius", radius);
  }
};

// A capsule along the local axis given by direction (0 X, 1 Y, 2 Z); height includes the caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  ColliderShape worldShape() const override;
  ShapeFields shapeFields() const override {
    return {.center = center, .size = {}, .radius = radius, .height = height, .direction = direction};
  }
  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
  }
};

}  // namespace engine
