#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine {

// PNG files to and from RGBA8 images (rows from the top). Failures leave the
// output untouched and say why.
class PngCodec {
 public:
  static bool Save(const std::string& path, const Image& image, std::string* error = nullptr);
  static bool Load(const std::string& path, Image& out, std::string* error = nullptr);
};

}  // namespace engine
