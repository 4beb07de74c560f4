#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded uniform random numbers. Both ends of every range are included.
class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }
  // Integer in [min, max]; the bounds may come in either order.
  int Int(int min, int max);
  // Float in [min, max].
  float Float(float min, float max);
  // Float in [0, 1].
  float value() { return Float(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
