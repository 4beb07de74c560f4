/*
 * Writes and reads PNG files through libpng's simplified API, with 8-bit RGBA in memory on both
 * sides. Failures return false and pass libpng's message on through the optional error string.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool PngCodec::Save(const std::string& path, const Image& image, std::string* error) {
  if (!image.complete()) return Fail(error, "cannot write " + path + ": the image is empty");
  // An alpha picture has one byte a pixel, so writing it as RGBA would read past its end.
  if (image.format != Image::Format::kRgba8) return Fail(error, "cannot write " + path + ": not an RGBA picture");
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.bytes.data(), 0, nullptr)) {
    const std::string why = png.message;
    png_image_free(&png);
    return Fail(error, "cannot write " + path + ": " + why);
  }
  return true;
}

bool PngCodec::Load(const std::string& path, Image& out, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    const std::string why = png.message;
    png_image_free(&png);
    return Fail(error, "cannot read " + path + ": " + why);
  }
  // Set between the two read steps: the header has given the size by now, and the second step
  // converts whatever the file holds to this format.
  png.format = PNG_FORMAT_RGBA;
  Image img(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, img.bytes.data(), 0, nullptr)) {
    const std::string why = png.message;
    png_image_free(&png);
    return Fail(error, "cannot read " + path + ": " + why);
  }
  // Decoding goes into a local image, so a failed load leaves out untouched. The version continues
  // from the old one, 4 becoming 5, so a cached GPU copy of out is refreshed.
  img.version = out.version + 1;
  out = std::move(img);
  return true;
}

}  // namespace engine
