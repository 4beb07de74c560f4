#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Image.h"

namespace engine {

// GPU copies of images, uploaded on first use and again whenever the image's
// version changes; copies of freed images are swept. Row 0 of an image is
// texture row 0, so v = 0 samples the image's top row. An alpha image becomes
// a one-channel texture that samples as white with that alpha.
class GLTextureCache {
 public:
  std::uint32_t Upload(const std::shared_ptr<const Image>& image);
  // An uploaded image's texture, or the white texture.
  std::uint32_t Find(const Image* image) const;
  std::uint32_t white();
  void Sweep();
  void Release();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    std::uint32_t id = 0;
    int width = 0, height = 0;
    Image::Format format = Image::Format::kRgba8;
    std::uint64_t version = 0;
    std::weak_ptr<const Image> owner;
  };
  std::unordered_map<const Image*, Entry> textures_;
  std::uint32_t white_ = 0;
};

}  // namespace engine
