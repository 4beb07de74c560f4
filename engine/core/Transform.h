#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Tells whether a move or turn is given along the world's axes or the object's own.
enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Every GameObject has exactly one, as its first component.
class Transform : public Component {
 public:
  Transform() = default;
  // A copy keeps the local values; the hierarchy links are rebuilt by the copier.
  Transform(const Transform& o)
      : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Moved();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion q);
  // World euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }
  Vector3 lossyScale() const { return World().lossyScale; }

  // World direction of the local axis; scale plays no part, so the length stays 1.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4x4 localToWorldMatrix() const { return World().matrix; }
  // Steps on when the world pose may have changed after it was last read: a
  // reader that finds the count it saw when it last read the pose would read
  // the same pose again (the physics passes over what did not move).
  std::uint32_t poseVersion() const { return poseVersion_; }
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDeg, Space space = Space::Self);
  void Rotate(Vector3 axis, float deg, Space space = Space::Self);
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
  void LookAt(const Transform& target) { LookAt(target.position()); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Refers to the live list: re-parenting or reordering a child while iterating invalidates the
  // iterators.
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names separated by "/".
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  void DetachChildren();

  void Fields(FieldVisitor& v) override;

 private:
  // These classes can reach the links directly and must then update both sides, as SetParent does.
  friend class GameObject;
  friend class Scene;
  Vector3 localPosition_;
  Quaternion localRotation_;
  // Starts at one, since a zero scale would collapse the object and its children to a point.
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  // The order is the sibling order, and each entry's parent_ points back here.
  std::vector<Transform*> children_;

  // The world pose, worked out from the parents when first asked after a
  // change and kept until this transform or a parent moves again.
  struct WorldPose {
    Matrix4x4 matrix;
    Quaternion rotation;
    Vector3 lossyScale;
  };
  const WorldPose& World() const {
    if (worldStale_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  // Marks the world pose of this transform and of everything below it as stale.
  void Moved();
  mutable WorldPose world_;
  mutable Matrix4x4 worldToLocal_;
  mutable bool worldStale_ = true;
  mutable bool worldToLocalStale_ = true;
  std::uint32_t poseVersion_ = 0;
};

}  // namespace engine
