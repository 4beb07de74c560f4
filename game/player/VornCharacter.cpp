/*
 * Drives the first-person player. Each frame Update casts a ray from the camera and passes the hit
 * to the aim helper that suits what the hands hold, with the flags in BOOL choosing the branch;
 * LateUpdate then walks and turns the view where MayLook allows it. At the counter EnterCashier
 * locks the player in place, TakeAction glides the camera to the payment terminal, and
 * CompleteSale or LeaveTerminal glides it back. LeaveCashier undoes the lock. The glide back
 * relies on the camera pose saved by GlideToTerminal, so the two must stay paired.
 */
#include "game/player/VornCharacter.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/ContextButton.h"
#include "game/core/GameLayers.h"
#include "game/core/ModalStack.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/customers/CashRegister.h"
#include "game/customers/CheckoutAim.h"
#include "game/customers/NPC.h"
#include "game/player/Dumpset.h"
#include "game/stock/BigBoxAim.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/ComputerController.h"
#include "game/stock/FurnitureAim.h"
#include "game/stock/ShelfAim.h"
#include "game/stock/SmallBoxAim.h"
#include "game/stock/StationAim.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

using engine::ui::Button;
using Vornkit::Enum::CameraMods;
using Vornkit::Enum::MoveDirectoin;

namespace {

constexpr float kGlideSeconds = 2;
// The return glide stops once the camera is this close to its saved place.
constexpr float kGlideArrived = 0.0034975989f;
constexpr float kReachGeneral = 6;
constexpr float kReachCarrying = 8;

using CB = ContextButton;
void Show(engine::GameObject* o, bool on) { CB::Show(o, on); }
void Show(Button* b, bool on) { CB::Show(b, on); }

}  // namespace

// A controller set beforehand is kept, while the counter, the dialogs and the box panel are looked
// up anew. A lookup may find nothing, so CashData and _VornController are tested for null before
// they are dereferenced below.
void VornCharacter::Awake() {
  if (!_Controller) _Controller = gameObject().GetComponent<engine::CharacterController>();
  if (!_VornController) _VornController = scene().FindObjectOfType<VornController>(true);
  CashData = scene().FindObjectOfType<CashRegister>(true);
  Dialogs = scene().FindObjectOfType<ModalStack>(true);
  InventoryPanel = scene().FindObjectOfType<BoxPanel>(true);
  BOOL = &gameObject().AddComponent<BooleanManager>();
  STINGCONTROLLER = &gameObject().AddComponent<StringsManager>();
}

void VornCharacter::Update() {
  ManagerLogic();
  ManagerCamera();
}

// Reads the settings every frame, so a moved slider counts at once; LateUpdate uses the result. A
// stored 0.5 gives a sensitivity of 6 while walking and 3 while locked at the counter.
void VornCharacter::ManagerCamera() {
  if (!BOOL) return;
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  if (!BOOL->IsLocked) {
    SenstiveCamX = VornBackend::GetValueFromFloat(prefs, VornRef::ValueLookX) * 12;
    SenstiveCamY = VornBackend::GetValueFromFloat(prefs, VornRef::ValueLookY) * 12;
  } else {
    SenstiveCamX = SenstiveCamY = VornBackend::GetValueFromFloat(prefs, VornRef::ValueCashier) * 6;
  }
}

void VornCharacter::LateUpdate() {
  // MayLook is false without BOOL, which is why the next test can use it directly. At the counter
  // walking stops but the view still turns.
  if (!CameraTransform || !MayLook()) return;
  if (!BOOL->IsLocked && _Controller)
    VornBackend::DirectionMovingCharacterController(*_Controller, *CameraTransform, SpeedMovement);
  VornBackend::CameraLooking(*CameraTransform, *CameraTransform, 0, SenstiveCamX, SenstiveCamY, engine::Vector3::zero(),
                             CameraMods::fps);
}

// MouseCapture asks this too, so the mouse is let go in the same states in which LateUpdate holds
// the view still.
bool VornCharacter::MayLook() const {
  if (!BOOL || BOOL->IsMoveCameraForPay || BOOL->IsCharacterBlocked) return false;
  if (Dialogs && Dialogs->AnyOpen()) return false;
  // The naming panel and the tutorial of a first launch hold the player still.
  return BOOL->IsStoreStart || (_VornController && _VornController->IsStartGame);
}

// Moves the camera to the counter's CameraReference in world space (Moving) or back to the saved
// pose in local space. Each frame covers a share of the distance still left, not of the whole way:
// at 0.5 s the share is 0.5 / 2 = 0.25, and it grows towards 1.
engine::Coroutine VornCharacter::ResetCameraPosition(bool Moving) {
  float elapsed = 0;
  while (elapsed < kGlideSeconds) {
    // Fetched again on every pass, because camera or counter may be destroyed while the coroutine
    // waits for the next frame.
    engine::Transform* cam = CameraTransform.get();
    engine::Transform* target = CashData ? CashData->CameraReference.get() : nullptr;
    if (!cam || (Moving && !target)) co_return;
    const float t = elapsed / kGlideSeconds;
    const float step = engine::Mathf::Clamp01(t);
    if (Moving) {
      cam->SetPosition(cam->position() + (target->position() - cam->position()) * step);
      cam->SetRotation(engine::Quaternion::Lerp(cam->rotation(), target->rotation(), step));
    } else {
      // Filling up elapsed makes this the last pass. Only the position is tested; any rotation
      // still missing is set after the loop.
      if (engine::Vector3::Distance(cam->localPosition(), PositionCamera) < kGlideArrived) elapsed = kGlideSeconds;
      cam->SetLocalPosition(cam->localPosition() + (PositionCamera - cam->localPosition()) * step);
      cam->SetLocalRotation(
          engine::Quaternion::Lerp(cam->localRotation(), engine::Quaternion::Euler(RotationCamera), t));
    }
    elapsed += engine().time().deltaTime;
    co_await engine::NextFrame();
  }
  engine::Transform* cam = CameraTransform.get();
  if (!cam) co_return;
  // The steps may end just short of the goal, so the exact pose is set here. Only the way back
  // clears IsMoveCameraForPay: after the way there the view must stay fixed on the terminal.
  if (Moving) {
    if (engine::Transform* target = CashData ? CashData->CameraReference.get() : nullptr)
      cam->SetPositionAndRotation(target->position(), target->rotation());
  } else {
    cam->SetLocalPosition(PositionCamera);
    cam->SetLocalEulerAngles(RotationCamera);
    if (BOOL) {
      BOOL->IsCheckingMethode = false;
      BOOL->IsMoveCameraForPay = false;
    }
  }
}

void VornCharacter::HideContextButtons(VornLinker& linker) {
  Show(linker.UnpackItem, false);
  Show(linker.BtnInteract, false);
  Show(linker.MoveBtn, false);
  CB::SetInteractable(linker.BtnInteract, false);
  Show(linker.DropBtn, false);
  Show(linker.ChangePriceBtn, false);
  Show(linker.PickUp, false);
  Show(linker.DataPrompt, false);
}

// One aiming pass: cast the ray, drop the outlines if the target changed, cast again with the
// longer reach if something is carried, then run the step for the hands and last the station step.
void VornCharacter::ManagerLogic() {
  if (!CameraTransform || !BOOL) return;
  VornLinker* linker = Linker();
  // Keep-clear volumes are no target: the aim sees through them.
  engine::RaycastHit hit = VornBackend::IsArrivedTarget(*CameraTransform, MoveDirectoin::Forward, Distance,
                                                        engine::Vector3::zero(), 1 << GameLayers::kKeepClear);

  // Nothing in reach: each offer is withdrawn, or a button would still act on what was aimed at
  // before.
  if (!hit) {
    if (linker && linker->BtnInteract) {
      if (BoxHolding) BoxHolding->ActivateBigOutline(false);
      HideContextButtons(*linker);
    }
    return;
  }
  if (!linker) return;

  // Serving at the counter takes the whole pass, so no box, shelf or station is offered meanwhile.
  // CheckoutAim receives TakeAction as the callback that opens the terminal.
  if (BOOL->IsBusyWithItems && BOOL->IsLocked) {
    CheckoutAim::Step(*this, *linker, *hit.gameObject(), CashData.get(), [this] { TakeAction(); });
    return;
  }

  engine::Transform* hitTransform = hit.transform();
  if (hitTransform != SelectedTarget.get()) {
    // Only boxes this pass outlined can be outlined: those are switched off.
    CloseOutline();
    if (BoxHolding) BoxHolding->ActivateBigOutline(false);
    SelectedTarget = hitTransform;
  }

  // Read before the second ray below, which may hit something else or nothing.
  const int layer = hit.gameObject()->layer();
  // The three cases exclude each other. A big box wins over a moving object (M and B give big),
  // while S together with M or B matches none of them and falls through to GeneralStep.
  const bool M = BOOL->IsMovingObject, S = BOOL->IsHoldingBox, B = BOOL->IsHoldingBigBox;
  const bool moving = M && !S && !B, small = S && !M && !B, big = B && !S;
  if (moving || small || (big && BoxHolding)) {
    // Carrying or moving reaches farther and looks past the layers in SkipMask.
    CloseOutline();
    // Also sets the first ray of the coming frames to 8, until GeneralStep puts it back to 6.
    Distance = kReachCarrying;
    // This hit may be empty, so the carrying steps get the hit itself. Only the empty-handed call
    // below dereferences its object, and there the first, tested hit still stands.
    hit = VornBackend::IsArrivedTarget(*CameraTransform, MoveDirectoin::Forward, kReachCarrying,
                                       engine::Vector3::zero(), SkipMask);
  }
  bool ended = false;
  if (small) ended = SmallBoxAim::Carry(*this, *linker, hit);
  if (moving) FurnitureAim::Step(*this, hit);
  if (big && BoxHolding) BigBoxAim::Step(*this, *linker, hit);
  // A big box flag without BoxHolding runs neither BigBoxAim nor this step; such a pass goes
  // straight on to the stations.
  if (!moving && !small && !big) ended = GeneralStep(*linker, layer, *hit.gameObject());
  // A step that ends the pass aims at no station: the interact button a
  // station offered a moment ago must not act on what is aimed at now.
  if (ended) {
    ContextButton::Withdraw(linker->BtnInteract);
    return;
  }
  StationAim::Step(*this, *linker, layer, hit.gameObject());
}

// The step for empty hands; true ends the pass before StationAim. Shelf tags are tried first, and
// a hit they take leaves the other buttons and the reach untouched.
bool VornCharacter::GeneralStep(VornLinker& linker, int layer, engine::GameObject& hit) {
  if (ShelfAim::Tag(*this, linker, hit)) return false;
  ContextButton::Show(linker.ChangePriceBtn, false);
  ContextButton::Show(linker.DropBtn, false);
  // Nothing is carried: no row is offered for filling.
  ShelfAim::LeaveShelves(*this, linker);
  Distance = kReachGeneral;
  if (layer == GameLayers::kStoreObject) {
    FurnitureAim::Offer(*this, linker, hit);
    return SmallBoxAim::Look(*this, linker, layer, hit);
  }
  ContextButton::Show(linker.MoveBtn, false);
  if (layer != GameLayers::kBigBox) return SmallBoxAim::Look(*this, linker, layer, hit);
  if (BigBoxAim::Offer(*this, linker, hit)) return true;
  // BigBoxAim made no offer for this big box, so what an earlier target left behind is cleared:
  // outlines, the unpack button and the box panel.
  CloseOutline();
  if (BoxHolding) BoxHolding->ActivateBigOutline(false);
  ContextButton::Show(linker.UnpackItem, false);
  CloseBoxPanel();
  return false;
}

namespace {

// Follows child indices downwards: {1, 0} is the first child of the second child. A null start or
// a missing child gives null, so callers can chain lookups without testing in between.
engine::Transform* ChildAt(engine::Transform* t, std::initializer_list<int> path) {
  for (int i : path) {
    if (!t || t->childCount() <= i) return nullptr;
    t = t->GetChild(i);
  }
  return t;
}
engine::GameObject* ObjectOf(engine::Transform* t) { return t ? &t->gameObject() : nullptr; }

// The counter shows the total rounded to 7 digits, and that is what the
// player reads and types: the shown text, read back, is what pays. (The
// float sum of 1.1 and 2.2 shows as 3.3 but is not the float of "3.3".)
bool PaysTotal(float amount, float total) {
  // Exact comparison works because both numbers come from parsed text: a sum of 3.3000002 is shown
  // as "3.3", and reading that gives the same float as the typed 3.3. A total that can't be read
  // back is never paid.
  const std::optional<float> shown = NumberText::TryParseFloat(NumberText::FormatGeneral(total));
  return shown && *shown == amount;
}

}  // namespace

// Opens the terminal for the customer being served. The parts are looked up and tested before the
// camera moves or a button is hidden, so a failed opening can't leave the player stuck in front of
// nothing.
void VornCharacter::TakeAction() {
  PlayClick();
  CaptureTerminal();
  // Without its terminal the counter cannot take the payment; nothing changes.
  if (!FieldInformation || !CheckValue || !PanelContainer) return;
  if (::NPC* customer = NPC.get()) {
    Show(ObjectOf(customer->Bankcard.get()), false);
    Show(ObjectOf(customer->CashHandy.get()), false);
  }
  Show(PanelContainer.get(), true);
  Show(ArrowGlow.get(), true);
  // The confirm button is wired anew at each opening; a listener left from the last one would run
  // the payment twice on one click.
  CheckValue->onClick.RemoveAllListeners();
  // One typing handler, however often the terminal opens.
  FieldInformation->onValueChanged.RemoveListener(typing_);
  // The handle is kept so that the next opening removes just this handler and leaves other
  // listeners on the field alone.
  typing_ = FieldInformation->onValueChanged.AddListener([this](const std::string& v) { EventClickInputField(v); });
  CheckValue->onClick.AddListener([this] { BtnCheckingPaid(); });
  if (engine::Transform* back = PanelContainer->transform().Find("TerminalBack"))
    if (auto* button = back->gameObject().GetComponent<Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { LeaveTerminal(); });
    }
  // Must come before the camera is moved by anything else here, as it records the pose to return
  // to.
  GlideToTerminal();
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelController, false);
  if (VornLinker* linker = Linker()) {
    Show(linker->LeaveCash, false);
    Show(linker->BtnInteract, false);
  }
}

// Finds the terminal's parts by their place under BankInput, so reordering those children breaks
// the lookup without an error. The customer is noted here as well, and that is the one
// BtnCheckingPaid charges.
void VornCharacter::CaptureTerminal() {
  engine::Transform* served = CashData ? CashData->UsingCharacter.get() : nullptr;
  NPC = served ? served->gameObject().GetComponent<::NPC>() : nullptr;
  engine::Transform* bank = CashData ? CashData->BankInput.get() : nullptr;
  PlayGlow = ObjectOf(ChildAt(bank, {0}));
  engine::Transform* confirm = ChildAt(bank, {1, 0});
  CheckValue = confirm ? confirm->gameObject().GetComponent<Button>() : nullptr;
  engine::Transform* panel = ChildAt(bank, {1, 1, 0});
  PanelContainer = ObjectOf(panel);
  ArrowGlow = ObjectOf(ChildAt(panel, {0}));
  engine::Transform* field = ChildAt(panel, {2});
  FieldInformation = field ? field->gameObject().GetComponent<engine::ui::InputField>() : nullptr;
}

void VornCharacter::GlideToTerminal() {
  if (CameraTransform) {
    PositionCamera = CameraTransform->localPosition();
    RotationCamera = CameraTransform->localEulerAngles();
  }
  // Makes MayLook false, so LateUpdate doesn't turn the camera against the glide.
  if (BOOL) BOOL->IsMoveCameraForPay = true;
  StartCoroutine(ResetCameraPosition(true));
}

void VornCharacter::EventClickInputField(const std::string& NewValue) {
  // Clearing the field, as CompleteSale and LeaveTerminal do, must not bring the confirm button
  // back.
  if (NewValue.empty()) return;
  Show(PlayGlow.get(), true);
  Show(ArrowGlow.get(), false);
  Show(CheckValue.get(), true);
}

// Checks the typed amount and completes the sale only on a match. After a refusal the terminal
// stays open for another try.
void VornCharacter::BtnCheckingPaid() {
  PlayClick();
  engine::ui::InputField* field = FieldInformation.get();
  if (!field) return;
  // Possible although typing is what shows the button: it stays visible when the text is deleted
  // again.
  if (field->text().empty()) {
    if (_VornController) _VornController->SpawnNotification({"你不能在终端里保留空价格"});
    return;
  }
  const std::optional<float> amount = NumberText::TryParseFloat(field->text());
  // Text that is no number, or a customer who is gone, ends the click without a message.
  if (!amount || !NPC) return;
  if (!PaysTotal(*amount, NPC->PriceTotal)) {
    if (_VornController) _VornController->SpawnNotification({"您输入的价格与客户选择的产品不相同！"});
    return;
  }
  CompleteSale(*NPC, *amount);
}

// Books the money first, then sends the customer off and empties the counter, and last returns the
// camera. The goods must be counted before CashItems is cleared.
void VornCharacter::CompleteSale(::NPC& customer, float amount) {
  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  prefs.SetFloat(VornRef::CashValue, VornBackend::GetValueFromFloat(prefs, VornRef::CashValue) + amount);
  if (_VornController && _VornController->DayBook)
    _VornController->DayBook->CountSale(Till::Counter, amount, customer.Items);
  customer.ShouldGo = true;
  customer.FinishShopping = true;
  if (customer.Anim) customer.Anim->Play("HipWaitNoMirror");
  if (CashData) {
    const float goods = static_cast<float>(CashData->CashItems.size()) - 1;
    // The count goes up by the size of CashItems less one, so four entries add 3. It is stored
    // before LevelInformations, so a reader there sees the new value.
    prefs.SetFloat(VornRef::LevelPickedValue, VornBackend::GetValueFromFloat(prefs, VornRef::LevelPickedValue) + goods);
    if (_VornController) _VornController->LevelInformations();
    for (const engine::Ref<engine::Transform>& good : CashData->CashItems)
      if (good) scene().Destroy(good->gameObject());
    if (auto* audio = scene().FindObjectOfType<VornAudioManager>(true)) audio->EarnCash();
    CashData->CashItems.clear();
    // Also takes the customer out of the line at the counter.
    CashData->FinishClient(customer);
  }
  if (FieldInformation) FieldInformation->SetText("");
  StartCoroutine(ResetCameraPosition(false));
  CloseTerminal();
}

// Closes without payment: cash, goods and customer stay as they are, and the typed text is dropped
// so the next opening starts empty.
void VornCharacter::LeaveTerminal() {
  PlayClick();
  if (FieldInformation) FieldInformation->SetText("");
  CloseTerminal();
  StartCoroutine(BackToCounter());
}

engine::Coroutine VornCharacter::BackToCounter() {
  // Waits for the whole glide, so the payment is held out only once the camera is back. The
  // customer may have gone in the meantime, hence the test after the wait.
  co_await ResetCameraPosition(false);
  // Nothing was paid: the customer holds out card or cash again.
  if (NPC && CashData) CashData->HoldOutPayment(*NPC);
}

// Shared by the paid and the unpaid way out. The leave button returns because the player is still
// locked at the counter; only LeaveCashier ends that.
void VornCharacter::CloseTerminal() {
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelController, true);
  if (VornLinker* linker = Linker()) Show(linker->LeaveCash, true);
  Show(PlayGlow.get(), false);
  Show(ArrowGlow.get(), false);
  Show(CheckValue.get(), false);
  Show(PanelContainer.get(), false);
}

// Switches the eraser, but not with a box in the hands or at the counter. A refused call also
// leaves the remembered choice in ModeActiveErased unchanged.
void VornCharacter::SetEraser(bool Status) {
  if (!BOOL || !STINGCONTROLLER) return;
  if (BOOL->IsHoldingBigBox || BOOL->IsHoldingBox) return;
  if (CashData && CashData->IsLocked) return;
  STINGCONTROLLER->ModeActiveErased = Status ? "true" : "false";
  BOOL->IsEraser = Status;
  if (Eraser) Eraser->gameObject().SetActive(Status);
}

// Points into the computer's own item, not to a copy, so it is valid only as long as that item.
// Null when there is no computer or no such icon.
const engine::Sprite* VornCharacter::IconItem(const std::string& IcnName) const {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  const ShopItem* item = computer ? computer->ItemByIcon(IcnName) : nullptr;
  return item ? &item->ImageIcon : nullptr;
}

void VornCharacter::OnTriggerEnter(engine::Collider& other) {
  // Zones are told apart by object name, so renaming one in the scene switches it off without an
  // error.
  const std::string& zone = other.gameObject().name;
  if (zone == "CashierTrigger") {
    EnterCashier();
  } else if (zone == "TriggerTrash") {
    if (auto* lid = scene().FindObjectOfType<Dumpset>()) lid->OpenBox(true);
  }
}

void VornCharacter::OnTriggerStay(engine::Collider& other) {
  // Turned away with a box in the hands: the counter takes the player once it is down.
  if (waitingAtCounter_ && other.gameObject().name == "CashierTrigger") EnterCashier();
}

void VornCharacter::OnTriggerExit(engine::Collider& other) {
  // Ends the visit, so the next one with full hands shows the message again.
  if (other.gameObject().name == "CashierTrigger") waitingAtCounter_ = false;
  if (other.gameObject().name != "TriggerTrash") return;
  if (auto* lid = scene().FindObjectOfType<Dumpset>()) lid->OpenBox(false);
}

// Locks the player in to serve, or with full hands only notes the wait. OnTriggerStay repeats the
// call while waitingAtCounter_ is set, and the same flag keeps the message from showing again on
// each repeat.
void VornCharacter::EnterCashier() {
  if (!BOOL) return;
  if (BOOL->IsHoldingBox || BOOL->IsHoldingBigBox) {
    // The hands must be free to serve; say so once a visit.
    if (!waitingAtCounter_) Say(BOOL->IsHoldingBox ? "先放下箱子" : "先放置家具");
    waitingAtCounter_ = true;
    return;
  }
  waitingAtCounter_ = false;
  VornLinker* linker = Linker();
  Button* leave = linker ? linker->LeaveCash : nullptr;
  // Without a leave button the player could never get out again.
  if (leave && !CB::Visible(leave)) {
    // A leave button already visible means the counter is taken, so this setup is skipped on a
    // second entry. The flag in CashData blocks the eraser; the one in BOOL stops walking.
    if (CashData) CashData->IsLocked = true;
    BOOL->IsLocked = true;
    leave->onClick.RemoveAllListeners();
    leave->onClick.AddListener([this] { LeaveCashier(); });
    if (CameraTransform) CameraTransform->SetEulerAngles({7.937f, -60.583f, 0});
    if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelJoystick, false);
    Show(leave, true);
  }
  // The eraser is off at the counter; the remembered choice stays.
  BOOL->IsEraser = false;
  if (Eraser) Eraser->gameObject().SetActive(false);
}

void VornCharacter::LeaveCashier() {
  PlayClick();
  if (CameraTransform) CameraTransform->SetEulerAngles({21.88f, 71.944f, 0});
  if (BOOL) BOOL->IsLocked = false;
  if (CashData) CashData->IsLocked = false;
  VornTransform* points = _VornController ? _VornController->TransformController : nullptr;
  if (points && points->TargetOutCash) {
    const engine::Vector3 out = points->TargetOutCash->position();
    const engine::Vector3 here = transform().position();
    // Only x and z come from the exit point; the player keeps the current height.
    transform().SetPosition({out.x, here.y, out.z});
  }
  // Has to come after CashData->IsLocked is cleared, or SetEraser would refuse. EnterCashier
  // switched off only the eraser itself, so the choice made before the visit is still known here.
  if (STINGCONTROLLER && STINGCONTROLLER->ModeActiveErased == "true") SetEraser(true);
  if (_VornController && _VornController->UIController) {
    Show(_VornController->UIController->PanelJoystick, true);
    Show(_VornController->UIController->PanelController, true);
  }
  if (_Controller) _Controller->enabled = true;
  // EnterCashier takes a visible leave button as a counter in use, so without this the player
  // could not serve again.
  if (VornLinker* linker = Linker()) Show(linker->LeaveCash, false);
}

void VornCharacter::SetBoxHolding(VornBox* box) { BoxHolding = box; }

// The wait at the counter and the typing handler are not visited: both belong to the running visit
// and are set again when needed.
void VornCharacter::Fields(engine::FieldVisitor& f) {
  f.Field("_Controller", _Controller);
  f.Field("_VornController", _VornController);
  f.Field("BOOL", BOOL);
  f.Field("STINGCONTROLLER", STINGCONTROLLER);
  f.Field("CashData", CashData);
  f.Field("SpeedMovement", SpeedMovement);
  f.Field("SenstiveCamX", SenstiveCamX);
  f.Field("SenstiveCamY", SenstiveCamY);
  f.Field("Distance", Distance);
  f.Field("CameraTransform", CameraTransform);
  f.Field("PositionCamera", PositionCamera);
  f.Field("RotationCamera", RotationCamera);
  f.Field("Eraser", Eraser);
  f.Field("HolderBox", HolderBox);
  f.Field("SkipMask", SkipMask);
  f.Field("DoorActive", DoorActive);
  f.Field("OBJMoving", OBJMoving);
  f.Field("SelectedTarget", SelectedTarget);
  f.Field("LastActiveItem", LastActiveItem);
  f.Field("LastShelf", LastShelf);
  f.Field("BoxHolding", BoxHolding);
  f.Field("InteractHistroy", InteractHistroy);
  f.Field("ShelfingTriggers", ShelfingTriggers);
  f.Field("FieldInformation", FieldInformation);
  f.Field("NPC", NPC);
  f.Field("PlayGlow", PlayGlow);
  f.Field("ArrowGlow", ArrowGlow);
  f.Field("CheckValue", CheckValue);
  f.Field("PanelContainer", PanelContainer);
}
