/*
 * Keeps an on/off state that clicks flip while the widget is interactable, and mirrors it in the
 * linked graphic's enabled flag.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphic();
  // Raised after state and graphic are updated, so handlers read the new value.
  if (Log* l = log()) onValueChanged.Invoke(*l, isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
