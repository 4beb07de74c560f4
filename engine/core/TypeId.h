#pragma once

#include <cstdint>

namespace engine {

// A small number per C++ type, handed out on first use and the same for the
// whole run, so that "is this a T?" compares integers. 0 means "not known".
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
}

template <class T>
TypeId TypeIdOf() {
  static const TypeId id = detail::NextTypeId();
  return id;
}

}  // namespace engine
