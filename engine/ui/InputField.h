#pragma once

#include <optional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class GlyphCache;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// Why a typed character did not go in.
enum class CharRefusal {
  NotAllowed,  // a control character, or one the content type does not allow
  NoGlyph,     // refuseMissingGlyphs is on and no face of the UI's font has it
  Limit,       // the text already holds characterLimit characters
};

// A one-line text entry. A click focuses it; typed text (keyboard or IME)
// goes in at the caret, replacing the selection if there is one; Backspace
// and Delete remove (the selection, or one character), Enter ends the edit,
// Escape ends it and restores the text it started with. Characters the
// content type does not allow are refused, also in text set by code; every
// typed character that is refused raises onCharRefused with the reason.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  // In code points: an emoji is one, a flag or a joined emoji sequence counts
  // each of its code points. 0 means no limit.
  int characterLimit = 0;
  bool readOnly = false;
  // Focusing the field selects its whole text, so the first typed character replaces it.
  bool selectAllOnFocus = false;
  // Typed characters that no face of the UI's font has (they would show as
  // boxes) are refused with CharRefusal::NoGlyph. Text set by code is kept as it is.
  bool refuseMissingGlyphs = false;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};  // drawn behind the selected text
  float caretBlinkRate = 0.85f;                     // blinks per second; 0 keeps it lit
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  UiEvent<char32_t, CharRefusal> onCharRefused;  // a typed character that did not go in, and why

  const std::string& text() const { return text_; }
  // Raises onValueChanged when the (validated) text differs.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  // The selection runs from its anchor to the caret, in code points; empty when they meet.
  int selectionAnchorPosition() const { return anchor_; }
  bool hasSelection() const { return anchor_ != caret_; }
  // Selects the whole text, the caret after it.
  void SelectAll();
  // Focuses the field (selecting its text with selectAllOnFocus).
  void ActivateInputField();
  // Ends the edit (onEndEdit) and drops the focus.
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnDeselect() override { DeactivateInputField(); }
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override { UpdateLabel(); }

  // Draws the caret over the text while focused, and the selection behind it
  // (the UI's painter calls them, the selection before the field's children).
  void PopulateCaret(UiDrawContext& ctx);
  void PopulateSelection(UiDrawContext& ctx);
  // Whether the content type lets c go in at position pos of current (control
  // characters never go in); the font is not asked.
  bool IsValidChar(const std::u32string& current, int pos, char32_t c) const;

  void Fields(FieldVisitor& v) override;

 private:
  std::string Validated(const std::string& value) const;
  void Assign(const std::string& value, bool notify);
  // Why the typed c may not go in at pos of current, if it may not.
  std::optional<CharRefusal> Refusal(const std::u32string& current, int pos, char32_t c) const;
  void Insert(char32_t c);
  // Removes the selected characters from current; false when nothing is selected.
  bool EraseSelection(std::u32string& current);
  void MoveCaret(const Input& in, int length);
  void UpdateLabel();

  std::string text_;
  std::string original_;
  int caret_ = 0;   // in code points
  int anchor_ = 0;  // where the selection starts; equal to caret_ without one
  bool focused_ = false;
  float focusTime_ = 0;
};

}  // namespace engine::ui
