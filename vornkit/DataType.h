#pragma once

#include <cstdint>

namespace Vornkit::Enum {

// The value kind of a preference write; the numbers are the stored kinds.
enum class DataType : std::int32_t { stringV = 0, floatV = 1, IntV = 2 };

}  // namespace Vornkit::Enum
