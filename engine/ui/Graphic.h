#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

// A visible UI element. It draws in hierarchy order, and with raycastTarget
// it catches pointer events (even when fully transparent, which is how an
// invisible touch surface is made).
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The colour a Selectable's transition multiplies in; not a scene field.
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  Color drawColor() const { return color * tint_; }

  // Adds this graphic's quads for the frame.
  virtual void Populate(UiDrawContext& ctx) = 0;

  void Fields(FieldVisitor& v) override;

 protected:
  Color tint_ = Color::white();
};

}  // namespace engine::ui
