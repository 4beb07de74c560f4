#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;

// Anything attached to a scene object. Components are created only through
// GameObject::AddComponent and destroyed with their object or Scene::Destroy.
class Component : public Object {
 public:
  Component() = default;
  // Copies carry the fields but belong to no object until they are attached.
  Component(const Component& o) : Object(o) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  bool isAttached() const { return owner_ != nullptr; }
  bool isDestroyed() const { return destroyPending_; }

  // Declares the component's fields once; see FieldVisitor.
  virtual void Fields(FieldVisitor&) {}
  // Readable type name, for dumps and messages.
  std::string TypeName() const;

 private:
  friend class GameObject;
  friend class Scene;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  bool destroyPending_ = false;
  bool registered_ = false;
};

}  // namespace engine
