/*
 * Reaches the scene and engine through the owning object, and turns a component's dynamic type
 * into a readable name. The accessors dereference owner_ unchecked, so they need an attached
 * component.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  // The demangler's buffer comes from malloc; free accepts null if demangling failed.
  std::free(readable);
  // Drop the namespace: the dump reads "BoxCollider", not "engine::BoxCollider".
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
