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
      if (pos == 0 && leadingMinus) return false;  // nothing goes before the sign
      if (IsDigit(c)) return true;
      if (c == U'-') return pos == 0 && !leadingMinus;
      if (c == U'.' && contentType == ContentType::DecimalNumber) return cur.find(U'.') == std::u32string::npos;
      return false;
  }
  return false;
}

std::string InputField::Validated(const std::string& value) const {
  const std::u32string in = Utf8::Decode(value);
  std::u32string out;
  for (char32_t c : in) {
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    if (IsValidChar(out, static_cast<int>(out.size()), c)) out.push_back(c);
  }
  return Utf8::Encode(out);
}

void InputField::Assign(const std::string& value, bool notify) {
  const std::string v = Validated(value);
  const bool changed = v != text_;
  text_ = v;
  caret_ = std::min(caret_, static_cast<int>(Utf8::Length(text_)));
  if (!focused_) caret_ = static_cast<int>(Utf8::Length(text_));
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

void InputField::ActivateInputField() {
  if (!IsInteractable() || readOnly) return;
  if (!focused_) {
    focused_ = true;
    original_ = text_;
    caret_ = static_cast<int>(Utf8::Length(text_));
    focusTime_ = isAttached() ? engine().time().realtimeSinceStartup : 0;
  }
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (Log* l = log()) onEndEdit.Invoke(*l, text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Insert(char32_t c) {
  std::u32string cur = Utf8::Decode(text_);
  if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) return;
  caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
  if (!IsValidChar(cur, caret_, c)) return;
  cur.insert(cur.begin() + caret_, c);
  ++caret_;
  text_ = Utf8::Encode(cur);
  UpdateLabel();
  if (Log* l = log()) onValueChanged.Invoke(*l, text_);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_ || !e.input) return;
  const Input& in = *e.input;
  std::u32string cur = Utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
  auto changed = [&](std::u32string next) {
    text_ = Utf8::Encode(next);
    UpdateLabel();
    focusTime_ = engine().time().realtimeSinceStartup;
    if (Log* l = log()) onValueChanged.Invoke(*l, text_);
  };
  if (in.GetKeyDown(Key::Escape)) {
    const bool differs = text_ != original_;
    text_ = original_;
    UpdateLabel();
    if (differs)
      if (Log* l = log()) onValueChanged.Invoke(*l, text_);
    DeactivateInputField();
    return;
  }
  if (in.GetKeyDown(Key::Backspace) && caret_ > 0) {
    cur.erase(cur.begin() + caret_ - 1);
    --caret_;
    changed(cur);
  }
  if (in.GetKeyDown(Key::Delete) && caret_ < static_cast<int>(cur.size())) {
    cur.erase(cur.begin() + caret_);
    changed(cur);
  }
  const int len = static_cast<int>(Utf8::Length(text_));
  if (in.GetKeyDown(Key::Left)) caret_ = std::max(0, caret_ - 1);
  if (in.GetKeyDown(Key::Right)) caret_ = std::min(len, caret_ + 1);
  if (in.GetKeyDown(Key::Home)) caret_ = 0;
  if (in.GetKeyDown(Key::End)) caret_ = len;
  for (char32_t c : Utf8::Decode(in.textInput())) {
    if (c == U'\n' || c == U'\r') continue;  // Enter is a key, not text
    Insert(c);
  }
  if (in.GetKeyDown(Key::Enter)) {
    DeactivateInputField();
    if (UiSystem* u = ui(); u && u->selected() == &gameObject()) u->SetSelected(nullptr);
  }
}

void InputField::PopulateCaret(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !ctx.list || !ctx.glyphs || !t || !t->isActiveAndEnabled()) return;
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
    pen = l.carets[static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(l.carets.size()) - 1))];
  } else {
    // Empty text: where the first character would go.
    const Font::Metrics m = ctx.glyphs->Metrics(
        std::max(1, static_cast<int>(std::lround(static_cast<float>(t->fontSize) * rt->pixelScale().y))));
    ascender = m.ascender;
    descender = m.descender;
    const int col = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
    pen.x = col == 0 ? 0 : col == 1 ? box.width * 0.5f : box.width;
    const float h = ascender - descender;
    const float top = row == 0 ? box.height : row == 1 ? (box.height + h) * 0.5f : h;
    pen.y = std::round(top - ascender);
  }
  Quad2D q;
  const float w = std::max(1.0f, std::round(rt->pixelScale().x * 2));
  q.rect = Rect(std::round(box.x) + pen.x, std::round(box.y) + pen.y + descender, w, ascender - descender);
  q.color = caretColor;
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
  v.Field("caretColor", caretColor);
  v.Field("text", text_);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
}

}  // namespace engine::ui
