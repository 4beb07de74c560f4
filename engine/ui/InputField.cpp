/*
 * Edits one string from keyboard input and draws its caret and selection. A pointer press leads to
 * ActivateInputField, which remembers the text for Escape; while focused, OnUpdateSelected handles
 * erasing, caret keys, typed characters and Enter, in that order. The text is stored as UTF-8 but
 * edited as decoded code points, and caret_ and anchor_ are indices into those, with the selection
 * lying between them. Code that changes text_ calls UpdateLabel before it invokes onValueChanged,
 * so listeners find the label already up to date.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

// Judges c as if inserted into cur at pos. Callers pass the text without the selection, since that
// is about to be replaced.
bool InputField::IsValidChar(const std::u32string& cur, int pos, char32_t c) const {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;  // control characters never go in
  const bool leadingMinus = !cur.empty() && cur[0] == U'-';
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::Alphanumeric:
      return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
      // In "-5" even a digit is refused at position 0, which keeps the sign first.
      if (pos == 0 && leadingMinus) return false;  // nothing goes before the sign
      if (IsDigit(c)) return true;
      if (c == U'-') return pos == 0 && !leadingMinus;
      if (c == U'.' && contentType == ContentType::DecimalNumber) return cur.find(U'.') == std::u32string::npos;
      return false;
  }
  return false;
}

// Builds the result one character at a time, so each is judged against what was already accepted:
// "1a2" as an integer becomes "12". Bad characters are dropped, and everything past the limit is
// cut off. Glyphs aren't checked here.
std::string InputField::Validated(const std::string& value) const {
  const std::u32string in = Utf8::Decode(value);
  std::u32string out;
  for (char32_t c : in) {
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    if (IsValidChar(out, static_cast<int>(out.size()), c)) out.push_back(c);
  }
  return Utf8::Encode(out);
}

// The first failed test decides the reason reported, so a forbidden character in a full field
// counts as NotAllowed, not Limit. A characterLimit of 0 or less means no limit.
std::optional<CharRefusal> InputField::Refusal(const std::u32string& cur, int pos, char32_t c) const {
  if (!IsValidChar(cur, pos, c)) return CharRefusal::NotAllowed;
  if (refuseMissingGlyphs) {
    // Without a font nothing is drawn at all, so there is nothing to protect.
    UiSystem* u = ui();
    const GlyphCache* glyphs = u ? u->glyphs() : nullptr;
    if (glyphs && !glyphs->font().HasGlyph(c)) return CharRefusal::NoGlyph;
  }
  if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) return CharRefusal::Limit;
  return std::nullopt;
}

void InputField::Assign(const std::string& value, bool notify) {
  const std::string v = Validated(value);
  // Compared after filtering, so a value that filters down to the current text notifies nobody.
  const bool changed = v != text_;
  text_ = v;
  // While focused, the caret stays where it was as far as the new text allows; otherwise it goes
  // to the end. Either way the selection is dropped.
  caret_ = std::min(caret_, static_cast<int>(Utf8::Length(text_)));
  if (!focused_) caret_ = static_cast<int>(Utf8::Length(text_));
  anchor_ = caret_;
  UpdateLabel();
  if (notify && changed)
    if (Log* l = log()) onValueChanged.Invoke(*l, text_);
}

void InputField::SetText(const std::string& value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Assign(value, false); }

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) {
    // What the player typed is shown as typed, never read as markup.
    t->supportRichText = false;
    t->text = text_;
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(Utf8::Length(text_));
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || readOnly) return;
  // Activating a field that already has focus must not overwrite original_, or Escape would return
  // to half-edited text. The caret and selection stay as they are too.
  if (!focused_) {
    focused_ = true;
    original_ = text_;
    caret_ = anchor_ = static_cast<int>(Utf8::Length(text_));
    if (selectAllOnFocus) SelectAll();
    focusTime_ = isAttached() ? engine().time().realtimeSinceStartup : 0;
  }
  Select();
}

void InputField::DeactivateInputField() {
  // This check limits onEndEdit to one call per edit. focused_ is cleared before the event, so a
  // listener that calls back in here returns at once.
  if (!focused_) return;
  focused_ = false;
  anchor_ = caret_;
  if (Log* l = log()) onEndEdit.Invoke(*l, text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  ActivateInputField();
}

// Disabling the field in mid-edit ends the edit, and onEndEdit still gets the current text.
void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

// Works on the caller's decoded copy, so the caller must write cur back to text_. With anchor 5
// and caret 2, "abcdef" becomes "abf" and both indices end at 2. Returns false if nothing was
// selected.
bool InputField::EraseSelection(std::u32string& cur) {
  const int len = static_cast<int>(cur.size());
  const int from = std::clamp(std::min(anchor_, caret_), 0, len), to = std::clamp(std::max(anchor_, caret_), 0, len);
  anchor_ = caret_ = from;
  if (from == to) return false;
  cur.erase(cur.begin() + from, cur.begin() + to);
  return true;
}

void InputField::Insert(char32_t c) {
  std::u32string cur = Utf8::Decode(text_);
  // A refused character leaves the text and the selection as they were.
  const int keepCaret = caret_, keepAnchor = anchor_;
  // Erased before the check so that the selection doesn't count against the limit: with a limit of
  // 3 and "abc" selected, typing x is accepted and gives "x".
  EraseSelection(cur);
  if (const std::optional<CharRefusal> why = Refusal(cur, caret_, c)) {
    caret_ = keepCaret;
    anchor_ = keepAnchor;
    if (Log* l = log()) onCharRefused.Invoke(*l, c, *why);
    return;
  }
  cur.insert(cur.begin() + caret_, c);
  anchor_ = ++caret_;
  text_ = Utf8::Encode(cur);
  UpdateLabel();
  if (Log* l = log()) onValueChanged.Invoke(*l, text_);
}

// len must be the length after any erasing in the same update. Moving the caret also brings the
// anchor along, so these keys always end a selection.
void InputField::MoveCaret(const Input& in, int len) {
  const int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  // An arrow collapses a selection to its side.
  if (in.GetKeyDown(Key::Left)) caret_ = from < to ? from : std::max(0, caret_ - 1);
  if (in.GetKeyDown(Key::Right)) caret_ = from < to ? to : std::min(len, caret_ + 1);
  if (in.GetKeyDown(Key::Home)) caret_ = 0;
  if (in.GetKeyDown(Key::End)) caret_ = len;
  if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::Home) || in.GetKeyDown(Key::End))
    anchor_ = caret_;
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_ || !e.input) return;
  const Input& in = *e.input;
  std::u32string cur = Utf8::Decode(text_);
  // The erasing below uses these as offsets into cur, so they must fit the present text.
  caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
  anchor_ = std::clamp(anchor_, 0, static_cast<int>(cur.size()));
  auto changed = [&](std::u32string next) {
    text_ = Utf8::Encode(next);
    UpdateLabel();
    // Restarts the blink, so the caret is visible right after erasing.
    focusTime_ = engine().time().realtimeSinceStartup;
    if (Log* l = log()) onValueChanged.Invoke(*l, text_);
  };
  // The old text is restored before deactivating, so onEndEdit reports the original. Returning
  // here also ignores other keys and text from the same update.
  if (in.GetKeyDown(Key::Escape)) {
    const bool differs = text_ != original_;
    text_ = original_;
    UpdateLabel();
    if (differs)
      if (Log* l = log()) onValueChanged.Invoke(*l, text_);
    DeactivateInputField();
    return;
  }
  const bool backspace = in.GetKeyDown(Key::Backspace), del = in.GetKeyDown(Key::Delete);
  // With a selection, either key removes just that. Without one, Backspace takes the character
  // before the caret and Delete the one after it.
  if ((backspace || del) && EraseSelection(cur)) {
    changed(cur);
  } else {
    if (backspace && caret_ > 0) {
      cur.erase(cur.begin() + caret_ - 1);
      anchor_ = --caret_;
      changed(cur);
    }
    if (del && caret_ < static_cast<int>(cur.size())) {
      cur.erase(cur.begin() + caret_);
      changed(cur);
    }
  }
  // Comes before the typed text, so characters arriving in the same update go in at the new caret
  // position.
  MoveCaret(in, static_cast<int>(cur.size()));
  for (char32_t c : Utf8::Decode(in.textInput())) {
    if (c == U'\n' || c == U'\r') continue;  // Enter is a key, not text
    // Insert decodes text_ afresh for each character, so a change made by a listener in between is
    // respected; cur is out of date from here on.
    Insert(c);
  }
  // Handled after the text, so characters typed in the same update are part of what onEndEdit
  // receives.
  if (in.GetKeyDown(Key::Enter)) {
    DeactivateInputField();
    // A listener of onEndEdit may have selected something else, so the selection is cleared only
    // if it is still this object.
    if (UiSystem* u = ui(); u && u->selected() == &gameObject()) u->SetSelected(nullptr);
  }
}

void InputField::PopulateCaret(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !ctx.list || !ctx.glyphs || !t || !t->isActiveAndEnabled()) return;
  // The caret shows during the first half of each cycle: at a rate of 2 it is on for 0.25 seconds,
  // then off for 0.25. A rate of 0 or less keeps it steady.
  if (caretBlinkRate > 0) {
    const float phase = std::fmod((ctx.time - focusTime_) * caretBlinkRate, 1.0f);
    if (phase > 0.5f) return;
  }
  RectTransform* rt = t->rectTransform();
  if (!rt) return;
  const Rect box = rt->screenRect();
  const TextLayout& l = t->LayoutFor(*ctx.glyphs, box, rt->pixelScale());
  Vector2 pen(0, 0);
  float ascender = l.ascender, descender = l.descender;
  if (!l.carets.empty()) {
    // Clamped because the layout may hold fewer caret positions than the text has characters.
    pen = l.carets[static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(l.carets.size()) - 1))];
  } else {
    // Empty text: where the first character would go.
    const Font::Metrics m = ctx.glyphs->Metrics(
        std::max(1, static_cast<int>(std::lround(static_cast<float>(t->fontSize) * rt->pixelScale().y))));
    ascender = m.ascender;
    descender = m.descender;
    // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, the right edge
    // at middle height.
    const int col = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
    pen.x = col == 0 ? 0 : col == 1 ? box.width * 0.5f : box.width;
    const float h = ascender - descender;
    // Top edge of the line, with y upwards from the bottom of the box. For a box 40 high and a
    // line of 20 with an ascender of 15, middle alignment gives a top of 30 and a baseline of 15.
    const float top = row == 0 ? box.height : row == 1 ? (box.height + h) * 0.5f : h;
    pen.y = std::round(top - ascender);
  }
  Quad2D q;
  const float w = std::max(1.0f, std::round(rt->pixelScale().x * 2));
  // The pen sits on the baseline and descender is negative, so adding it reaches the bottom of the
  // line.
  q.rect = Rect(std::round(box.x) + pen.x, std::round(box.y) + pen.y + descender, w, ascender - descender);
  q.color = caretColor;
  q.clip = ctx.clip;
  ctx.list->Add(q);
}

void InputField::PopulateSelection(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !hasSelection() || !ctx.list || !ctx.glyphs || !t || !t->isActiveAndEnabled()) return;
  RectTransform* rt = t->rectTransform();
  if (!rt) return;
  const Rect box = rt->screenRect();
  const TextLayout& l = t->LayoutFor(*ctx.glyphs, box, rt->pixelScale());
  // Without caret positions last would be -1, and the clamps below would have no valid range.
  if (l.carets.empty()) return;
  const int last = static_cast<int>(l.carets.size()) - 1;
  const Vector2 from = l.carets[static_cast<std::size_t>(std::clamp(std::min(anchor_, caret_), 0, last))];
  const Vector2 to = l.carets[static_cast<std::size_t>(std::clamp(std::max(anchor_, caret_), 0, last))];
  Quad2D q;
  q.rect = Rect(std::round(box.x) + from.x, std::round(box.y) + from.y + l.descender, to.x - from.x,
                l.ascender - l.descender);
  q.color = selectionColor;
  q.clip = ctx.clip;
  ctx.list->Add(q);
}

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("contentType", contentType);
  v.Field("characterLimit", characterLimit);
  v.Field("readOnly", readOnly);
  v.Field("selectAllOnFocus", selectAllOnFocus);
  v.Field("refuseMissingGlyphs", refuseMissingGlyphs);
  v.Field("caretColor", caretColor);
  v.Field("selectionColor", selectionColor);
  v.Field("text", text_);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
  v.Field("onCharRefused", onCharRefused);
}

}  // namespace engine::ui
