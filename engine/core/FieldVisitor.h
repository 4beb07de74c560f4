#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Component;

// Each component lists its fields once through Fields(FieldVisitor&). The same
// list drives Instantiate (references remapped into the copy), the scene dump
// and the debug inspector. Override only what a visitor cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Value(const char*, bool&) {}
  virtual void Value(const char*, int&) {}
  virtual void Value(const char*, float&) {}
  virtual void Value(const char*, std::string&) {}
  virtual void Value(const char*, Vector2&) {}
  virtual void Value(const char*, Vector3&) {}
  virtual void Value(const char*, Quaternion&) {}
  virtual void Value(const char*, Color&) {}
  virtual void ObjectRef(const char*, GameObject*&) {}
  virtual void ComponentRef(const char*, Component*&) {}
  virtual void BeginList(const char*, std::size_t) {}
  virtual void EndList() {}
  // A plain record field (a struct with its own Fields) is a named group.
  virtual void BeginGroup(const char*) {}
  virtual void EndGroup() {}

  // Entry point: pick the right overload for any supported field type.
  template <class T>
  void Field(const char* name, T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_enum_v<U>) {
      int i = static_cast<int>(v);
      Value(name, i);
      v = static_cast<U>(i);
    } else if constexpr (std::is_same_v<U, GameObject*>) {
      ObjectRef(name, v);
    } else if constexpr (std::is_pointer_v<U>) {
      using P = std::remove_cv_t<std::remove_pointer_t<U>>;
      static_assert(std::is_base_of_v<Component, P>, "pointer fields must point at components or objects");
      Component* c = v;
      ComponentRef(name, c);
      v = c ? dynamic_cast<P*>(c) : nullptr;
    } else if constexpr (IsRef<U>::value) {
      auto* p = v.get();
      Field(name, p);
      v = p;
    } else if constexpr (IsVector<U>::value) {
      BeginList(name, v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string item = "[" + std::to_string(i) + "]";
        if constexpr (std::is_same_v<typename U::value_type, bool>) {
          bool b = v[i];
          Field(item.c_str(), b);
          v[i] = b;
        } else {
          Field(item.c_str(), v[i]);
        }
      }
      EndList();
    } else if constexpr (requires(U & u, FieldVisitor & f) { u.Fields(f); }) {
      BeginGroup(name);
      v.Fields(*this);
      EndGroup();
    } else {
      Value(name, v);
    }
  }

 private:
  template <class X>
  struct IsVector : std::false_type {};
  template <class X, class A>
  struct IsVector<std::vector<X, A>> : std::true_type {};
  template <class X>
  struct IsRef : std::false_type {};
  template <class X>
  struct IsRef<Ref<X>> : std::true_type {};
};

}  // namespace engine
