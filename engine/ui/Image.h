#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A picture (or a plain colour when it has no sprite). Filled images show a
// part of it by fillAmount: a level bar, a radial timer.
class Image : public Graphic, public ILayoutElement {
 public:
  Sprite sprite;  // no picture while sprite.image is null
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  bool hasSprite() const { return sprite.image != nullptr; }
  void SetSprite(const Sprite* s);
  // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
  void SetNativeSize();

  void Populate(UiDrawContext& ctx) override;
  float preferredSize(Axis a) const override;

  void Fields(FieldVisitor& v) override;

 private:
  Rect SpriteUv() const;
  Rect AspectFitted(const Rect& r) const;
  void AddSliced(UiDrawContext& ctx, const Rect& r, Color c) const;
  std::shared_ptr<const engine::Image> RadialTexture();

  std::shared_ptr<engine::Image> radial_;
  int radialKey_ = -1;
  const engine::Image* radialSource_ = nullptr;
  std::uint64_t radialSourceVersion_ = 0;
};

}  // namespace engine::ui
