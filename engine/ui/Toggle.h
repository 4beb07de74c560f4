#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// An on/off switch; its graphic (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData&) override;
  void Start() override { UpdateGraphic(); }
  void Fields(FieldVisitor& v) override;

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace engine::ui
