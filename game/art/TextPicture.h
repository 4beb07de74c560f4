#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
struct Image;
namespace ui {
class Font;
}
}  // namespace engine

namespace game {

// One line of text drawn into a clear image, centred, as large as fits: the
// letters in ink (emoji in their own colours). Signs and price tags in the
// world show their texts this way.
class TextPicture {
 public:
  static std::shared_ptr<engine::Image> Draw(const engine::ui::Font& font, std::string_view text, int width, int height,
                                             engine::Color ink);
};

}  // namespace game
