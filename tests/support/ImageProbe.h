#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace test_support {

// Pixel checks for rendered pictures (rows from the top, as screenshots are).

struct Rgb {
  int r, g, b;
};

// (-1, -1, -1) outside the picture: a failed shot has no pixels.
inline Rgb PixelAt(const engine::Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1, -1, -1};
  const std::uint8_t* p = img.pixel(x, y);
  return {p[0], p[1], p[2]};
}

// Window points run from the bottom, picture rows from the top.
inline Rgb PixelAtWindowPoint(const engine::Image& img, engine::Vector2 point) {
  return PixelAt(img, static_cast<int>(point.x), img.height - 1 - static_cast<int>(point.y));
}

inline std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Distinct colours (five bits a channel) on a grid of every step-th pixel: a
// drawn scene has hundreds, an empty, cleared or failed frame a handful.
inline std::size_t CountColours(const engine::Image& img, int step = 4) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < img.height; y += step)
    for (int x = 0; x < img.width; x += step) {
      const std::uint8_t* p = img.pixel(x, y);
      colours.insert(static_cast<std::uint32_t>(p[0] >> 3) << 10 | static_cast<std::uint32_t>(p[1] >> 3) << 5 |
                     static_cast<std::uint32_t>(p[2] >> 3));
    }
  return colours.size();
}

// Loads a screenshot; a failure names the file and the reason.
inline ::testing::AssertionResult LoadShot(const std::string& path, engine::Image& img) {
  std::string error;
  if (engine::PngCodec::Load(path, img, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cannot load " << path << ": " << error;
}

}  // namespace test_support
