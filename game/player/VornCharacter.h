#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/BooleanManager.h"
#include "game/core/IPlayer.h"
#include "game/core/StringsManager.h"
#include "game/stock/IBoxCarrier.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Transform;
struct RaycastHit;
struct Sprite;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

class BoxPanel;
class CashRegister;
class Door;
class ItemInfo;
class NPC;
class TriggerShelf;
class VornBox;
class VornController;
class VornLinker;
class VornReference;

class ModalStack;

// The first-person player: walks, looks, and every frame decides from what the
// camera points at which context buttons are offered. It never touches the
// world directly; every action starts from a button. It carries small boxes
// in front of the camera (HolderBox). At the counter it scans the goods and
// takes the payment on the terminal.
class VornCharacter : public IPlayer, public IBoxCarrier {
 public:
  // Movement and camera.
  engine::Ref<engine::CharacterController> _Controller;
  engine::Ref<VornController> _VornController;
  engine::Ref<BooleanManager> BOOL;
  engine::Ref<StringsManager> STINGCONTROLLER;
  engine::Ref<CashRegister> CashData;
  float SpeedMovement = 8;
  float SenstiveCamX = 6;
  float SenstiveCamY = 6;
  float Distance = 6;
  engine::Ref<engine::Transform> CameraTransform;
  engine::Vector3 PositionCamera;
  engine::Vector3 RotationCamera;
  // Targeting.
  engine::Ref<engine::Transform> Eraser;
  engine::Ref<engine::Transform> HolderBox;
  int SkipMask = 0;  // layers the carrying ray ignores
  engine::Ref<engine::Transform> DoorActive;
  engine::Ref<engine::Transform> OBJMoving;
  engine::Ref<engine::Transform> SelectedTarget;
  engine::Ref<engine::Transform> LastActiveItem;
  engine::Ref<engine::Transform> LastShelf;
  engine::Ref<VornBox> BoxHolding;
  std::vector<engine::Ref<VornBox>> InteractHistroy;
  std::vector<engine::Ref<TriggerShelf>> ShelfingTriggers;  // rows whose toggle a carry showed
  // While a dialog is open the player neither walks nor looks.
  engine::Ref<ModalStack> Dialogs;
  // The interact button's label, which says what it will do.
  engine::Ref<engine::ui::Text> InteractLabel;
  // The box panel (PickUp, DataPrompt, DropBtn), on the controller's object.
  engine::Ref<BoxPanel> InventoryPanel;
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
  void OnTriggerExit(engine::Collider& other) override;

  // The look sensitivities from the settings (cashier ones at the counter).
  void ManagerCamera();
  // The targeting pass: what the camera looks at decides the context buttons.
  void ManagerLogic();
  // The 2-second glide to the terminal view (Moving) or back to the saved pose.
  engine::Coroutine ResetCameraPosition(bool Moving);
  // Switches off the outline of every box the pass outlined, and the controller's set.
  void CloseOutline();
  void SetEraser(bool Status) override;
  engine::CharacterController* Body() const override { return _Controller.get(); }
  engine::Transform* HandHold() const override { return HolderBox.get(); }
  void SetBoxHolding(VornBox* box) override;
  // The catalogue icon named IcnName, or null.
  const engine::Sprite* IconItem(const std::string& IcnName) const;

  // Button handlers.
  void SetComputer();        // on BtnInteract at the computer
  void SetDoor(Door& door);  // on BtnInteract at a door
  void LeaveCashier();       // on LeaveCash
  // Unpacking a big box into the placement ghost of its furniture.
  void UnpackBox(VornBox& box);  // on UnpackItem
  void RotateLeft();             // on RotateLeft: the ghost turns by +90°
  void RotateRight();            // on RotateRight: by -90°
  void PlaceIN();                // on PlaceBtn: the furniture is set up
  // Moving a placed store object (OBJMoving) with its ghost.
  void MoveObject();                // on MoveBtn
  void RotateGhost(float degrees);  // on RotateLeft (+90) and RotateRight (-90)
  void PlaceINGhost();              // on PlaceBtn: the object is put down
  // Empties the carried box into row, or says why not.
  void FillShelf(TriggerShelf& row);   // on FillShelfBtn
  void TakeAction(TriggerShelf& row);  // on ChangePriceBtn: the price dialog for row
  // The checkout.
  void ScanItem(ItemInfo& info);                           // on BtnInteract at a good on the counter
  void TakeAction();                                       // on BtnInteract at the card or cash: opens the terminal
  void EventClickInputField(const std::string& NewValue);  // the amount changed
  void BtnCheckingPaid();                                  // on CheckValue: the amount is confirmed

  void Fields(engine::FieldVisitor& f) override;

 private:
  VornLinker* Linker() const;
  void HideContextButtons(VornLinker& linker);
  void CheckoutStep(VornLinker& linker, engine::GameObject& hit);
  // Takes the terminal's parts under the counter's BankInput.
  void CaptureTerminal();
  void GlideToTerminal();
  // The amount was the customer's total: cash, progress, the next customer.
  void CompleteSale(::NPC& customer, float amount);
  void CloseTerminal();
  // The carrying step's small-box part; true when it ends the pass.
  bool SmallBoxStep(VornLinker& linker, const engine::RaycastHit& hit);
  // A row, unit or tag while carrying: a row offers filling and shows its toggle.
  static bool IsShelfPart(const engine::GameObject& o);
  void ShelfTarget(VornLinker& linker, engine::GameObject& target);
  // Looking away from the shelves: no fill offered, every shown toggle off.
  void LeaveShelves(VornLinker& linker);
  // The general step up to the stations; true when it ends the pass.
  bool GeneralStep(VornLinker& linker, int layer, engine::GameObject& hit);
  bool BoxPanelStep(VornLinker& linker, int layer, engine::GameObject& hit);
  // A placed store object offers moving.
  void StoreObjectStep(VornLinker& linker, engine::GameObject& hit);
  // A big box on the floor offers unpacking; true when it ends the pass.
  bool BigBoxOffer(VornLinker& linker, engine::GameObject& hit);
  // While unpacking: the ghost follows the carrying ray's point.
  void BigBoxStep(VornLinker& linker, const engine::RaycastHit& hit);
  // While moving: the moved object's ghost follows the point.
  void MovingStep(const engine::RaycastHit& hit);
  VornReference* Moved() const;
  void EndPlacing(VornLinker& linker);
  void CloseBoxPanel();
  void StationStep(VornLinker& linker, int layer, engine::GameObject* hit);
  void LabelInteract(engine::ui::Button& interact, std::string_view action);
  void Glow(engine::GameObject& object);
  void PlayClick();
  void EnterCashier();

  std::uint64_t typing_ = 0;  // the typing handler's id on FieldInformation
};
