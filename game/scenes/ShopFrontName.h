#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
struct Image;
namespace ui {
class Font;
}
}  // namespace engine

namespace game {

// The store's name over the entrance, in the UI's font (emoji included),
// drawn into the texture of a sign face. It follows the saved name: a
// renamed store shows its new name at once.
class ShopFrontName : public engine::Behaviour {
 public:
  // The texture's size: the sign face is kAspect times wider than high.
  static constexpr int kHeight = 128;
  static constexpr int kAspect = 6;

  engine::MeshRenderer* Face = nullptr;

  void LateUpdate() override;
  const std::string& shown() const { return shown_; }

  // White text (emoji in their own colours) on a clear kAspect:1 image,
  // centred, as large as fits.
  static std::shared_ptr<engine::Image> Draw(const engine::ui::Font& font, std::string_view name);

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::string shown_;
  bool drawn_ = false;
};

}  // namespace game
