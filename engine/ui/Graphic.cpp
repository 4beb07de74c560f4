/*
 * Finds the graphic's RectTransform through its game object, null while unattached, and visits its
 * colour and raycast flag.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
  return isAttached() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

void Graphic::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
