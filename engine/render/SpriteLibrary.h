#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Named pictures (icons, UI skins), registered by code at start-up and looked
// up by name. A platform service: engine.services().Get<SpriteLibrary>().
class SpriteLibrary {
 public:
  // Adds or replaces the sprite of that name; returns the stored one.
  const Sprite& Add(Sprite sprite);
  // The whole image as one sprite.
  const Sprite& AddImage(std::string name, std::shared_ptr<Image> image);
  // Null when there is no sprite of that name.
  const Sprite* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> names() const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
