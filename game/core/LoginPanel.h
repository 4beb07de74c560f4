#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/StoreName.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
enum class CharRefusal;
}  // namespace engine::ui

// The store-naming panel. Added to the panel's object each time the panel is
// opened; it finds the confirm button (the panel's first button), the name
// field and, by name, the hint "NameHint" and the counter "NameCounter" when
// it is added. Cancelling (the panel's cancel button or Esc) only hides the
// panel: the old name stays.
class LoginPanel : public engine::Behaviour {
 public:
  static constexpr int kLongestName = static_cast<int>(StoreName::kLongest);
  static constexpr const char* kBlankHint = "请输入店名";
  static constexpr float kRefusalSeconds = 2;

  engine::ui::Button* BtnVerifie = nullptr;      // confirm
  engine::ui::InputField* fieldValue = nullptr;  // the name
  engine::ui::Text* Hint = nullptr;              // why confirm is disabled
  engine::ui::Text* Counter = nullptr;           // "n/12"
  bool BlockPip = false;                         // nothing reads it

  void Awake() override;
  // Confirm stays visible; it is enabled only for a name that is not blank,
  // and the hint says so otherwise.
  void LateUpdate() override;
  // Saves and shows the typed name, trimmed; starts the tutorial unless it is blocked.
  void NextTutorial();

  // The name without the blanks around it (spaces, tabs, ideographic spaces).
  static std::string Trimmed(const std::string& name);

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Refused(engine::ui::CharRefusal why);
  std::string refusal_;
  float refusalUntil_ = -1;
};
