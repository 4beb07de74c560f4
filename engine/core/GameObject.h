#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCasts.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene: tag, layer (0-31), active flag, a Transform and
// any number of components. Created only by Scene::Create / Instantiate.
class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  GameObject(Scene& scene, std::string objectName, bool isTemplate);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  // This object and every parent active; kept up to date by SetActive and SetParent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Templates are the game's blueprints: never updated, drawn or found.
  bool isTemplate() const { return isTemplate_; }
  bool isDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->typeId_ = TypeIdOf<T>();
    T& ref = *c;
    if constexpr (std::is_copy_constructible_v<T>)
      c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    Attach(std::move(c));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = casts_->As<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = casts_->As<T>(*c)) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The object's path from its root, names joined by "/".
  std::string path() const;

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  // Brings activeInHierarchy of this subtree in line with the parents' flags.
  void RefreshActiveInHierarchy();
  // Called after a change that may have flipped activeInHierarchy of this subtree.
  void OnHierarchyActiveChanged(bool wasActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (T* t = casts_->As<T>(*c)) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  ComponentCasts* casts_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool destroyPending_ = false;
  bool persistent_ = false;  // survives scene loads
  std::size_t ownedAt_ = 0;  // its place among the scene's owned objects
};

}  // namespace engine
