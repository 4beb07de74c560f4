#include "game/core/LoginPanel.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/core/BooleanManager.h"
#include "game/core/StoreName.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/VornUI.h"
#include "vornkit/VornBackend.h"

namespace {

engine::ui::Text* NamedText(engine::GameObject& panel, const char* name) {
  for (engine::ui::Text* t : panel.GetComponentsInChildren<engine::ui::Text>(true))
    if (t->gameObject().name == name) return t;
  return nullptr;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000'; }

}  // namespace

std::string LoginPanel::Trimmed(const std::string& name) {
  // Works on code points because the ideographic space takes several bytes in UTF-8. Two spaces,
  // "Ab" and one space give begin 2 and end 4, so "Ab"; a name of blanks alone gives an empty
  // string.
  const std::u32string text = engine::ui::Utf8::Decode(name);
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return engine::ui::Utf8::Encode(std::u32string_view(text).substr(begin, end - begin));
}

void LoginPanel::Awake() {
  BtnVerifie = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  fieldValue = gameObject().GetComponentInChildren<engine::ui::InputField>(false);
  Hint = NamedText(gameObject(), "NameHint");
  Counter = NamedText(gameObject(), "NameCounter");
  auto* prefs = engine().services().Find<engine::Preferences>();
  if (prefs && fieldValue) {
    const std::string name = StoreName::Read(*prefs);
    if (!name.empty()) fieldValue->SetText(name);
  }
  engine::Ref<LoginPanel> self(this);
  if (BtnVerifie)
    BtnVerifie->onClick.AddListener([self] {
      if (self) self->NextTutorial();
    });
  if (!fieldValue) return;
  // Opened to be typed in: the old name is selected, so typing replaces it.
  fieldValue->selectAllOnFocus = true;
  fieldValue->refuseMissingGlyphs = true;
  fieldValue->characterLimit = kLongestName;
  fieldValue->onCharRefused.AddListener([self](char32_t, engine::ui::CharRefusal why) {
    if (self) self->Refused(why);
  });
  // Enter in the field confirms at once, as the confirm button would.
  fieldValue->onEndEdit.AddListener([self](const std::string&) {
    const auto* input = self ? self->engine().services().Find<engine::Input>() : nullptr;
    if (input && input->GetKeyDown(engine::Key::Enter) && self->BtnVerifie) self->BtnVerifie->Press();
  });
  fieldValue->ActivateInputField();
}

void LoginPanel::Refused(engine::ui::CharRefusal why) {
  refusal_ = why == engine::ui::CharRefusal::Limit ? "最多 12 个字" : "无法显示这个字符";
  // Real time since startup: a refusal at 10 s shows until 12 s, and a further one replaces the
  // text and restarts the wait.
  refusalUntil_ = engine().time().realtimeSinceStartup + kRefusalSeconds;
}

void LoginPanel::LateUpdate() {
  const std::string typed = fieldValue ? fieldValue->text() : std::string();
  const bool named = !Trimmed(typed).empty();
  if (BtnVerifie) {
    // Undoes any hiding of the button, so a blank name shows as disabled instead.
    if (!BtnVerifie->gameObject().activeSelf()) BtnVerifie->gameObject().SetActive(true);
    BtnVerifie->interactable = named;
  }
  // A refused character is told for a moment; otherwise a blank name is.
  const bool refusing = engine().time().realtimeSinceStartup < refusalUntil_;
  if (Hint) {
    const std::string why = refusing ? refusal_ : std::string(kBlankHint);
    // The widgets are written only when something differs, since this runs every frame.
    if (Hint->text != why) Hint->text = why;
    if (Hint->gameObject().activeSelf() != (refusing || !named)) Hint->gameObject().SetActive(refusing || !named);
  }
  if (!Counter) return;
  // Counts the text as typed, blanks included, because the field's limit applies before trimming:
  // a space and "Ab" show 3/12.
  const std::string count = std::to_string(engine::ui::Utf8::Length(typed)) + "/" + std::to_string(kLongestName);
  if (Counter->text != count) Counter->text = count;
}

void LoginPanel::NextTutorial() {
  if (!fieldValue) return;
  const std::string name = Trimmed(fieldValue->text());
  if (name.empty()) return;  // confirm is disabled then; a blank name never replaces one
  if (auto* prefs = engine().services().Find<engine::Preferences>())
    VornBackend::SaveData(*prefs, VornRef::NameStore, name, Vornkit::Enum::DataType::stringV);
  // Set even when no controller is found or the tutorial is blocked.
  if (auto* flags = scene().FindObjectOfType<BooleanManager>()) flags->IsStoreStart = true;
  VornController* controller = scene().FindObjectOfType<VornController>();
  if (!controller) return;
  if (controller->NameStore) controller->NameStore->text = name;
  // A blocked tutorial stops only the step below; the name is already saved and shown.
  if (controller->BlockTutorial) return;
  // Uses the wired UI first, then one on the controller's own object.
  VornUI* ui = controller->UIController ? controller->UIController : controller->gameObject().GetComponent<VornUI>();
  if (ui) ui->SetTutorialFirstTime(true);
}

void LoginPanel::Fields(engine::FieldVisitor& f) {
  f.Field("BtnVerifie", BtnVerifie);
  f.Field("fieldValue", fieldValue);
  f.Field("Hint", Hint);
  f.Field("Counter", Counter);
  f.Field("BlockPip", BlockPip);
}
