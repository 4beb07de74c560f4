#include "engine/core/Random.h"

#include <utility>

namespace engine {

int Random::Int(int min, int max) {
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int>(min, max)(gen_);
}

float Random::Float(float min, float max) {
  if (min > max) std::swap(min, max);
  // Draw on a 2^24 grid so that max itself can come up.
  const auto step = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(gen_);
  return min + (max - min) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}

}  // namespace engine
