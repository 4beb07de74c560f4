/*
 * Builds a scene node around its Transform and keeps the cached activeInHierarchy flag right. A
 * change of activeSelf first runs down the subtree, and only then is the scene told, so it finds
 * the new flags in place.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName, bool isTemplate)
    : name(std::move(objectName)), scene_(&scene), casts_(&scene.casts()), isTemplate_(isTemplate) {
  // Wired by hand instead of through Attach: the scene gets no call here, and the Transform keeps
  // attach order 0.
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->typeId_ = TypeIdOf<Transform>();
  t->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
    return std::make_unique<Transform>(static_cast<const Transform&>(src));
  };
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // The subtree below already agrees with this object's old flag.
  if (now == activeInHierarchy_) return;
  // Set before the recursion, because each child reads its parent's flag.
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
  // Under an inactive parent, switching activeSelf changes nothing here, so the scene is not
  // called.
  if (wasActive != activeInHierarchy()) scene_->OnActiveChanged(*this, !wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // One above the last, not the count: if 1 is removed from 0, 1, 2, the next is 3, where the
  // count would repeat 2.
  c->attachOrder_ = components_.empty() ? 0 : components_.back()->attachOrder_ + 1;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->OnComponentAttached(ref);
}

std::string GameObject::path() const {
  std::string p = name;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

}  // namespace engine
