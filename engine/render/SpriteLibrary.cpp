/*
 * Stores sprites by name in an ordered map, where replacing one assigns into its existing entry.
 * Pointers and references handed out earlier therefore stay valid and show the new sprite.
 */
#include "engine/render/SpriteLibrary.h"

namespace engine {

const Sprite& SpriteLibrary::Add(Sprite sprite) {
  std::string key = sprite.name;
  auto [it, inserted] = sprites_.try_emplace(std::move(key), sprite);
  if (!inserted) it->second = std::move(sprite);
  return it->second;
}

const Sprite& SpriteLibrary::AddImage(std::string name, std::shared_ptr<Image> image) {
  Sprite s;
  s.name = std::move(name);
  // The size is read before image is moved away below; a null image leaves pixels at its default.
  if (image) s.pixels = Rect(0, 0, static_cast<float>(image->width), static_cast<float>(image->height));
  s.image = std::move(image);
  return Add(std::move(s));
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& kv : sprites_) out.push_back(kv.first);
  return out;
}

}  // namespace engine
