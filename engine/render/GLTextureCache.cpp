/*
 * Keeps one GL texture per image address, plus a 1 x 1 white texture that stands in for absent or
 * incomplete images. Upload creates or refreshes a copy and records what it holds; Find only looks
 * up, so an image must have gone through Upload first. Every call that touches GL needs the
 * context current.
 */
#include "engine/render/GLTextureCache.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

GLuint NewTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Without this the default minifying filter would expect mipmaps, and a texture with only level
  // 0 would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

std::uint32_t GLTextureCache::white() {
  if (!white_) {
    white_ = NewTexture();
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
  return white_;
}

std::uint32_t GLTextureCache::Upload(const std::shared_ptr<const Image>& image) {
  if (!image || !image->complete()) return white();
  Entry& e = textures_[image.get()];
  // A new image can reuse a freed one's address before Sweep runs; the expired owner then fails
  // this test and forces a full upload.
  const bool same = e.id && e.owner.lock() == image;
  if (same && e.version == image->version) return e.id;
  if (!e.id) e.id = NewTexture();
  glBindTexture(GL_TEXTURE_2D, e.id);
  // Rows are tightly packed. With the default alignment of 4, an alpha image 5 pixels wide would
  // be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = image->format == Image::Format::kAlpha8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  // Same size and format: the storage and swizzle already fit, so only the pixels are replaced.
  if (same && e.width == image->width && e.height == image->height && e.format == image->format) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, format, GL_UNSIGNED_BYTE, image->bytes.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, image->width, image->height, 0, format, GL_UNSIGNED_BYTE,
                 image->bytes.data());
    // An alpha picture samples as white with its byte as alpha, like an RGBA one would.
    const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                              alpha ? GL_RED : GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  e.width = image->width;
  e.height = image->height;
  e.format = image->format;
  e.version = image->version;
  e.owner = image;
  return e.id;
}

std::uint32_t GLTextureCache::Find(const Image* image) const {
  // This is 0 until white() has run once, since a const lookup cannot create the texture.
  if (!image) return white_;
  auto it = textures_.find(image);
  return it == textures_.end() ? white_ : it->second.id;
}

void GLTextureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GLTextureCache::Release() {
  for (auto& kv : textures_) glDeleteTextures(1, &kv.second.id);
  textures_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

}  // namespace engine
