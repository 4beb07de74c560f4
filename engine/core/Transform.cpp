/*
 * Keeps a transform's local pose as the source of truth and derives its world pose on demand.
 * Writes store local values and call Moved, which marks the cached world pose stale down the
 * subtree. Reads through World then rebuild it from the parents up. World-space setters first
 * convert into the parent's space, so they read the parent's pose before writing.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Under a parent
  // yawed 90 degrees, a target yaw of 120 stores a local yaw of 30.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  Moved();
}

void Transform::UpdateWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    const WorldPose& up = parent_->World();
    world_.matrix = up.matrix * local;
    world_.rotation = (up.rotation * localRotation_).normalized();
    // Scales multiply axis by axis and ignore rotation, so skew from a rotated child under an
    // uneven scale shows only in the matrix.
    world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
  } else {
    world_ = {local, localRotation_, localScale_};
  }
  // Only the world flag clears here. The inverse stays stale until worldToLocalMatrix asks for it.
  worldStale_ = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  if (worldStale_ || worldToLocalStale_) {
    worldToLocal_ = localToWorldMatrix().inverse();
    worldToLocalStale_ = false;
  }
  return worldToLocal_;
}

// The early return relies on UpdateWorld refreshing the parents first: a fresh transform never
// sits below a stale one.
void Transform::Moved() {
  // A stale transform's children are stale already.
  if (worldStale_) return;
  worldStale_ = worldToLocalStale_ = true;
  ++poseVersion_;
  for (Transform* child : children_) child->Moved();
}

void Transform::Translate(Vector3 delta, Space space) {
  // TransformDirection rotates without scaling, so a Self delta keeps its length in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
  const Quaternion q = Quaternion::Euler(eulerDeg);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float deg, Space space) {
  const Quaternion q = Quaternion::AngleAxis(deg, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  const Vector3 dir = worldPoint - position();
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: an object cannot become a child of its own descendant.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // Read the world pose and active state before the links change; afterwards they would reflect
  // the new parent.
  const Vector3 p = position();
  const Quaternion r = rotation();
  const Vector3 s = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Dividing by the parent's scale restores the world scale: 6 under a parent of 2 stores 3. A
    // zero parent axis takes the world value undivided.
    SetLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z});
  }
  GameObject& self = gameObject();
  self.RefreshActiveInHierarchy();
  self.scene().OnReparented();
  self.OnHierarchyActiveChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// Same-named siblings are tried in turn: for "Arm/Hand", an "Arm" without a "Hand" does not end
// the search.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // This transform is already out of the list, so the limit is the count of the others: among
  // three siblings, index 3 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// SetParent removes the child from children_, so the loop rereads the vector each time instead of
// iterating over it.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::Fields(FieldVisitor& v) {
  v.Field("localPosition", localPosition_);
  v.Field("localRotation", localRotation_);
  v.Field("localScale", localScale_);
  Moved();  // a visitor may have written them
}

}  // namespace engine
