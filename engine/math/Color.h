/*
 * A constexpr colour value with named constants and per-channel arithmetic. Operators treat alpha
 * like the other channels and never clamp, so intermediate results may leave 0..1.
 */
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// Linear RGBA in 0..1 (values above 1 are allowed for emission).
struct Color {
  // The default is opaque black, not transparent.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    // Each byte is divided by 255 with no gamma conversion: 0xFF8000 gives 1, about 0.502 and 0.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Tints channel by channel; white leaves a colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Compares with a small tolerance, so colours that went through arithmetic can still match.
  bool operator==(const Color& o) const {
    return Mathf::Approximately(r, o.r) && Mathf::Approximately(g, o.g) && Mathf::Approximately(b, o.b) &&
           Mathf::Approximately(a, o.a);
  }
  bool operator!=(const Color& o) const { return !(*this == o); }
  // Holding t within 0..1 means the result never runs past either end.
  static Color Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }
};

}  // namespace engine
