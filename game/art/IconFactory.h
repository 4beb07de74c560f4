#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/art/FurnitureKind.h"
#include "game/art/ProductLook.h"

namespace engine {
class SpriteLibrary;
}

namespace game {

// Icons drawn in code, kSize x kSize RGBA with a transparent background and
// anti-aliased edges. Product and furniture icons show the thing flat (the
// same kind and colours as its mesh) with a dark outline; HUD icons are white
// glyphs with a dark outline, so they read on any button colour and can be
// tinted.
class IconFactory {
 public:
  static constexpr int kSize = 128;

  static std::shared_ptr<engine::Image> ProductIcon(const ProductLook& look);
  // A piece of furniture or decoration seen from the front, in its own colours.
  static std::shared_ptr<engine::Image> FurnitureIcon(FurnitureKind kind);
  // Null for a name that is not in UiIconNames().
  static std::shared_ptr<engine::Image> UiIcon(std::string_view name);
  // "icon_interact", "icon_pickup", "icon_drop", "icon_unpack",
  // "icon_rotate_left", "icon_rotate_right", "icon_place", "icon_move",
  // "icon_fill_shelf", "icon_price_tag", "icon_settings", "icon_tutorial",
  // "icon_eraser", "icon_empty_hand", "icon_sound_on", "icon_sound_off",
  // "icon_music", "icon_music_off", "icon_cart", "icon_brush", "icon_leave",
  // "icon_close", "icon_computer", "icon_scan", "icon_card", "icon_lock".
  static const std::vector<std::string>& UiIconNames();

  // Registers the icon under iconName (the name the shelf records store, so
  // it must not contain "/"); returns the stored sprite. Registered icons are
  // painted when first drawn (engine::Image::Paint), not before.
  static const engine::Sprite& RegisterProduct(engine::SpriteLibrary& library, std::string iconName,
                                               const ProductLook& look);
  // The same for a piece of furniture.
  static const engine::Sprite& RegisterFurniture(engine::SpriteLibrary& library, std::string iconName,
                                                 FurnitureKind kind);
  // Registers every HUD icon under its name.
  static void RegisterUiIcons(engine::SpriteLibrary& library);

 private:
  // A kSize x kSize picture that paint() fills when it is first drawn.
  static std::shared_ptr<engine::Image> Unpainted(std::function<std::shared_ptr<engine::Image>()> paint);
};

}  // namespace game
