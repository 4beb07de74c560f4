// The vector text form "(x, y, z)" of the saved records: the strict reader and
// the lenient one agree wherever the strict one reads a vector, and a vector
// read, written and read again keeps its value to the two decimals written.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto strict = VornBackend::TryStringToVector3(text);
  engine::Log log;
  log.SetEcho(false);
  try {
    const engine::Vector3 lenient = VornBackend::StringToVector3(log, text);
    if (strict && !(lenient.x == strict->x && lenient.y == strict->y && lenient.z == strict->z)) std::abort();
  } catch (const VornParseError&) {
    if (strict) std::abort();
  }
  if (!strict) return 0;
  const auto back = VornBackend::TryStringToVector3(VornBackend::Vector3ToString(*strict));
  if (!back) std::abort();
  for (int axis = 0; axis < 3; ++axis) {
    const float a = (*strict)[axis], b = (*back)[axis];
    if (std::fabs(a - b) > 0.005f + std::fabs(a) * 1e-6f) std::abort();
  }
  return 0;
}
