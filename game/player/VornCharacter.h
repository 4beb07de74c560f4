#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/BooleanManager.h"
#include "game/core/IPlayer.h"
#include "game/core/StringsManager.h"
#include "game/stock/IBoxCarrier.h"
#include "game/stock/PlayerAim.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class InputField;
}  // namespace ui
}  // namespace engine

class CashRegister;
class ModalStack;
class NPC;
class VornBox;
class VornLinker;

// The first-person player: walks, looks, and every frame decides from what the
// camera points at which context buttons are offered; the step of each kind
// of target lives beside what it targets and works on the PlayerAim this
// player is. It never touches the world directly; every action starts from a
// button. It carries small boxes in front of the camera (HolderBox). At the
// counter it takes the payment on the terminal; with something in the hands
// the counter asks for it to be put down first.
class VornCharacter : public IPlayer, public IBoxCarrier, public PlayerAim {
 public:
  // Movement and camera.
  engine::Ref<engine::CharacterController> _Controller;
  engine::Ref<StringsManager> STINGCONTROLLER;
  engine::Ref<CashRegister> CashData;
  float SpeedMovement = 8;
  float SenstiveCamX = 6;
  float SenstiveCamY = 6;
  engine::Ref<engine::Transform> CameraTransform;
  engine::Vector3 PositionCamera;
  engine::Vector3 RotationCamera;
  // Targeting (the rest is the PlayerAim the targets' steps share).
  engine::Ref<engine::Transform> HolderBox;
  int SkipMask = 0;  // layers the carrying ray ignores
  // While a dialog is open the player neither walks nor looks.
  engine::Ref<ModalStack> Dialogs;
  // The terminal's parts and the customer paying, taken when it opens.
  engine::Ref<engine::ui::InputField> FieldInformation;
  engine::Ref<::NPC> NPC;
  engine::Ref<engine::GameObject> PlayGlow;
  engine::Ref<engine::GameObject> ArrowGlow;
  engine::Ref<engine::ui::Button> CheckValue;
  engine::Ref<engine::GameObject> PanelContainer;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Whether the player may look round now: no dialog, no terminal, no
  // first-launch panel holds the view.
  bool MayLook() const;
  // The look sensitivities from the settings (cashier ones at the counter).
  void ManagerCamera();
  // The targeting pass: what the camera looks at decides the context buttons.
  // Each kind of target has its step in its own file (SmallBoxAim, ShelfAim,
  // BigBoxAim, FurnitureAim, StationAim, CheckoutAim); this is the dispatch.
  void ManagerLogic();
  // The 2-second glide to the terminal view (Moving) or back to the saved pose.
  engine::Coroutine ResetCameraPosition(bool Moving);
  void SetEraser(bool Status) override;
  engine::CharacterController* Body() const override { return _Controller.get(); }
  engine::Transform* HandHold() const override { return HolderBox.get(); }
  engine::Transform* Eye() const override { return CameraTransform.get(); }
  void SetBoxHolding(VornBox* box) override;
  // The catalogue icon named IcnName, or null.
  const engine::Sprite* IconItem(const std::string& IcnName) const;

  // Button handlers.
  void LeaveCashier();  // on LeaveCash
  // The payment.
  void TakeAction();                                       // on BtnInteract at the card or cash: opens the terminal
  void EventClickInputField(const std::string& NewValue);  // the amount changed
  void BtnCheckingPaid();                                  // on CheckValue: the amount is confirmed
  void LeaveTerminal();  // on the terminal's back button (Esc): to the counter, the sale still open

  void Fields(engine::FieldVisitor& f) override;

 private:
  void HideContextButtons(VornLinker& linker);
  // Takes the terminal's parts under the counter's BankInput.
  void CaptureTerminal();
  void GlideToTerminal();
  // The amount was the customer's total: cash, progress, the next customer.
  void CompleteSale(::NPC& customer, float amount);
  void CloseTerminal();
  engine::Coroutine BackToCounter();
  // The general step up to the stations; true when it ends the pass.
  bool GeneralStep(VornLinker& linker, int layer, engine::GameObject& hit);
  void EnterCashier();

  std::uint64_t typing_ = 0;       // the typing handler's id on FieldInformation
  bool waitingAtCounter_ = false;  // in the cashier zone with something in the hands
};
