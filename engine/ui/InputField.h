#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class GlyphCache;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// A one-line text entry. A click focuses it; typed text (keyboard or IME)
// goes in at the caret, Backspace and Delete remove, Enter ends the edit,
// Escape ends it and restores the text it started with. Characters the
// content type does not allow are refused, also in text set by code.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // code points; 0 means no limit
  bool readOnly = false;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it lit
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Raises onValueChanged when the (validated) text differs.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void ActivateInputField();
  // Ends the edit (onEndEdit) and drops the focus.
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnDeselect() override { DeactivateInputField(); }
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override { UpdateLabel(); }

  // Draws the caret over the text while focused (the UI's painter calls it).
  void PopulateCaret(UiDrawContext& ctx);
  // Whether c may go in at position pos of current.
  bool IsValidChar(const std::u32string& current, int pos, char32_t c) const;

  void Fields(FieldVisitor& v) override;

 private:
  std::string Validated(const std::string& value) const;
  void Assign(const std::string& value, bool notify);
  void Insert(char32_t c);
  void UpdateLabel();

  std::string text_;
  std::string original_;
  int caret_ = 0;  // in code points
  bool focused_ = false;
  float focusTime_ = 0;
};

}  // namespace engine::ui
