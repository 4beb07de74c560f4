#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Log;
}

namespace engine::ui {

class UiSystem;

enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  void Fields(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the widgets a player operates: an interactable flag and a colour
// tint of the target graphic for the normal, highlighted, pressed and
// disabled states. A non-interactable widget still blocks the pointer.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Interactable, active and enabled.
  bool IsInteractable() const;
  SelectionState currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Makes this the UI's selected object (keyboard goes to it).
  void Select();
  bool isSelected() const;
  // Sets the target graphic's tint for the current state; the UI calls it every frame.
  void ApplyTransition();

  void OnPointerEnter(PointerEventData&) override { pointerInside_ = true; }
  void OnPointerExit(PointerEventData&) override { pointerInside_ = false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData&) override { pointerDown_ = false; }
  void OnSelect() override {}
  void OnDeselect() override {}
  void OnDisable() override;

  void Fields(FieldVisitor& v) override;

 protected:
  UiSystem* ui() const;
  Log* log() const;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine::ui
