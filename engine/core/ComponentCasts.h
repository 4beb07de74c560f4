#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeId.h"

namespace engine {

// Answers "is this component a T, and where is its T part?" by comparing type
// ids. Each pair of a component's own type and an asked type is worked out
// once with a dynamic_cast and kept as the offset of the T part (fixed for a
// given most-derived type), so base classes and interfaces are found as
// before, without walking the class hierarchy again. One table per scene: the
// scene's objects belong to the thread that steps it.
class ComponentCasts {
 public:
  template <class T>
  T* As(Component& c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Component, U>)
      if (c.typeId() == TypeIdOf<U>()) return static_cast<U*>(&c);
    const std::int32_t offset = Offset(TypeIdOf<U>(), c, &Probe<U>);
    if (offset == kNotA) return nullptr;
    return reinterpret_cast<U*>(reinterpret_cast<char*>(&c) + offset);
  }
  template <class T>
  bool Is(Component& c) {
    return As<T>(c) != nullptr;
  }

  // Whether c is of the type asked, for a type known only by its id and probe.
  using Prober = void* (*)(Component&);
  bool Is(TypeId asked, Component& c, Prober probe) { return Offset(asked, c, probe) != kNotA; }
  template <class U>
  static void* Probe(Component& c) {
    return dynamic_cast<U*>(&c);
  }

 private:
  static constexpr std::int32_t kUnknown = INT32_MIN;
  static constexpr std::int32_t kNotA = INT32_MIN + 1;

  std::int32_t Offset(TypeId asked, Component& c, Prober probe) {
    const TypeId own = c.typeId();
    if (asked < rows_.size() && own != 0 && own < rows_[asked].size()) {
      const std::int32_t known = rows_[asked][own];
      if (known != kUnknown) return known;
    }
    return Learn(asked, c, probe);
  }
  std::int32_t Learn(TypeId asked, Component& c, Prober probe);

  std::vector<std::vector<std::int32_t>> rows_;  // [asked type][component's own type]
};

}  // namespace engine
