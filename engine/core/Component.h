#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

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
  Component(const Component& o) : Object(o), typeId_(o.typeId_), isBehaviour_(o.isBehaviour_) {}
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
  // The id of the component's own (most derived) type; 0 until it is added to an object.
  TypeId typeId() const { return typeId_; }
  bool isBehaviour() const { return isBehaviour_; }
  // Orders the components of one object: later additions have larger numbers.
  std::uint64_t attachOrder() const { return attachOrder_; }

 protected:
  // Set by Behaviour, so that the scene knows its behaviours without a cast.
  void MarkAsBehaviour() { isBehaviour_ = true; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class TypeIndex;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint64_t attachOrder_ = 0;  // orders the components of one object
  TypeId typeId_ = 0;
  bool isBehaviour_ = false;
  bool destroyPending_ = false;
  bool registered_ = false;
  bool indexed_ = false;  // listed by type in the scene
};

}  // namespace engine
