#pragma once

#include <array>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HudWidgets;

// The checkout's two panels: the receipt, shown while the player stands at
// the counter, and the payment terminal under BankInput, whose children are
//   0        PlayGlow      glow behind the confirm button, hidden
//   1/0      CheckValue    the confirm button, hidden
//   1/1/0    PanelContainer the terminal (a dialog on the modal stack), hidden
//   1/1/0/0  ArrowGlow     points at the amount field, hidden
//   1/1/0/2  AmountField   the amount, decimal numbers only
//            TerminalBack  back to the counter view, found by name
// Member names are the scene-object names.
struct CheckoutPanelRefs {
  engine::GameObject* PanelReceipt = nullptr;   // hidden
  engine::Transform* ContainerItems = nullptr;  // first child: the row template (name, price), hidden
  engine::ui::Text* PriceTotal = nullptr;       // "0"

  engine::GameObject* BankInput = nullptr;
  engine::GameObject* PlayGlow = nullptr;
  engine::ui::Button* CheckValue = nullptr;
  engine::GameObject* PanelContainer = nullptr;
  engine::GameObject* ArrowGlow = nullptr;
  engine::ui::InputField* AmountField = nullptr;
  engine::ui::Button* TerminalBack = nullptr;  // "返回", in PanelContainer
  // "Key0".."Key9", "KeyPoint" and "KeyDelete", with the keys 0-9, "." and Backspace.
  std::array<engine::ui::Button*, 12> Keys{};
};

// Builds both under parent (the HUD canvas).
CheckoutPanelRefs BuildCheckoutPanels(const HudWidgets& w, engine::Transform* parent);

}  // namespace game
