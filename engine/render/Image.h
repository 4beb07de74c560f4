#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A picture in memory, rows from the top: RGBA8, or one alpha byte a pixel
// for pictures that are white with only their coverage varying (the glyph
// atlas), which the renderer draws as white with that alpha. The renderer
// uploads it to the GPU and uploads again whenever version changes. A picture
// made by code may wait to be painted until it is first drawn: its bytes stay
// empty until Paint() runs its painter.
struct Image {
  enum class Format : std::uint8_t { kRgba8, kAlpha8 };

  int width = 0;
  int height = 0;
  Format format = Format::kRgba8;
  std::vector<std::uint8_t> bytes;  // width * height * bytesPerPixel()
  std::uint64_t version = 0;
  std::function<void(Image&)> painter;  // fills bytes and touches the picture

  Image() = default;
  Image(int w, int h, Format f = Format::kRgba8)
      : width(w),
        height(h),
        format(f),
        bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * BytesPerPixel(f), 0) {}

  // A w x h picture with no bytes yet: paint() makes it when it is first drawn.
  static std::shared_ptr<Image> Unpainted(int w, int h, std::function<std::shared_ptr<Image>()> paint) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->painter = [paint = std::move(paint)](Image& out) {
      out.bytes = std::move(paint()->bytes);
      out.Touch();
    };
    return img;
  }

  static std::size_t BytesPerPixel(Format f) { return f == Format::kAlpha8 ? 1 : 4; }
  std::size_t bytesPerPixel() const { return BytesPerPixel(format); }
  // True when the picture has a size and all its bytes.
  bool complete() const {
    return width > 0 && height > 0 &&
           bytes.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel();
  }
  std::uint8_t* pixel(int x, int y) { return &bytes[Offset(x, y)]; }
  const std::uint8_t* pixel(int x, int y) const { return &bytes[Offset(x, y)]; }
  // The pixel's alpha in either format.
  std::uint8_t alpha(int x, int y) const { return pixel(x, y)[format == Format::kAlpha8 ? 0 : 3]; }
  void Touch() { ++version; }
  // Paints a picture that waits for its painter; true when it has all its bytes.
  bool Paint() {
    if (!complete() && painter) painter(*this);
    return complete();
  }

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           bytesPerPixel();
  }
};

}  // namespace engine
