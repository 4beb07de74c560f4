#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of scene objects and components. Each carries a life token that weak
// references (Ref<T>) watch, so a reference to a destroyed object reads as null.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::uint64_t instanceId() const { return id_; }
  std::weak_ptr<char> lifeToken() const { return life_; }

 protected:
  friend class Scene;
  std::uint64_t id_ = 0;

 private:
  // Destroyed: references read null from now on, though the memory lasts
  // until the scene's destroy pass is over.
  void Expire() { life_.reset(); }
  bool expired() const { return !life_; }

  std::shared_ptr<char> life_;
};

// Weak reference to an Object (or anything derived). Reads null once the
// target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : std::weak_ptr<char>()) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
