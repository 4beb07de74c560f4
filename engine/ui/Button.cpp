/*
 * Sends real clicks and calls from code through the same IsInteractable() check before onClick.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
  if (!IsInteractable()) return false;
  if (Log* l = log()) onClick.Invoke(*l);
  return true;
}

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("onClick", onClick);
}

}  // namespace engine::ui
