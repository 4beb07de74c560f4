#include "game/player/VornCharacter.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/AdManager.h"
#include "game/core/GameLayers.h"
#include "game/core/ItemInfo.h"
#include "game/core/ModalStack.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/customers/CardID.h"
#include "game/customers/CashRegister.h"
#include "game/customers/NPC.h"
#include "game/player/Dumpset.h"
#include "game/stock/BigBoxGhost.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/SetPrice.h"
#include "game/stock/ShelfFilling.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "game/stock/VornShelf.h"
#include "vornkit/Door.h"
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

bool Visible(const Button* b) { return b && b->gameObject().activeSelf(); }
void Show(Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetInteractable(Button* b, bool on) {
  if (b) b->interactable = on;
}
// A hidden button gets this one handler and shows; a visible one keeps the one it has.
template <class F>
void Offer(Button* b, F handler) {
  if (!b || Visible(b)) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(handler));
  Show(b, true);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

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
  if (!BOOL || !CameraTransform) return;
  if (BOOL->IsMoveCameraForPay || BOOL->IsCharacterBlocked) return;
  if (Dialogs && Dialogs->AnyOpen()) return;
  // The naming panel and the tutorial of a first launch hold the player still.
  if (!BOOL->IsStoreStart && !(_VornController && _VornController->IsStartGame)) return;
  if (!BOOL->IsLocked && _Controller)
    VornBackend::DirectionMovingCharacterController(*_Controller, *CameraTransform, SpeedMovement);
  VornBackend::CameraLooking(*CameraTransform, *CameraTransform, 0, SenstiveCamX, SenstiveCamY, engine::Vector3::zero(),
                             CameraMods::fps);
}

engine::Coroutine VornCharacter::ResetCameraPosition(bool Moving) {
  float elapsed = 0;
  while (elapsed < kGlideSeconds) {
    engine::Transform* cam = CameraTransform.get();
    engine::Transform* target = CashData ? CashData->CameraReference.get() : nullptr;
    if (!cam || (Moving && !target)) co_return;
    const float t = elapsed / kGlideSeconds;
    const float step = engine::Mathf::Clamp01(t);
    if (Moving) {
      cam->SetPosition(cam->position() + (target->position() - cam->position()) * step);
      cam->SetRotation(engine::Quaternion::Lerp(cam->rotation(), target->rotation(), step));
    } else {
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

VornLinker* VornCharacter::Linker() const { return _VornController ? _VornController->LinkerController : nullptr; }

void VornCharacter::Glow(engine::GameObject& object) {
  if (_VornController && _VornController->ModsController) _VornController->ModsController->SetHigh(object, true);
}

void VornCharacter::PlayClick() {
  auto* audio = scene().FindObjectOfType<VornAudioManager>(true);
  if (audio && audio->ClickSound) audio->ClickSound->Play();
}

void VornCharacter::HideContextButtons(VornLinker& linker) {
  Show(linker.UnpackItem, false);
  Show(linker.BtnInteract, false);
  Show(linker.MoveBtn, false);
  SetInteractable(linker.BtnInteract, false);
  Show(linker.DropBtn, false);
  Show(linker.ChangePriceBtn, false);
  Show(linker.PickUp, false);
  Show(linker.DataPrompt, false);
}

void VornCharacter::ManagerLogic() {
  if (!CameraTransform || !BOOL) return;
  VornLinker* linker = Linker();
  engine::RaycastHit hit =
      VornBackend::IsArrivedTarget(*CameraTransform, MoveDirectoin::Forward, Distance, engine::Vector3::zero(), 0);

  if (!hit) {
    if (linker && linker->BtnInteract) {
      if (BoxHolding) BoxHolding->ActivateBigOutline(false);
      HideContextButtons(*linker);
    }
    return;
  }
  if (!linker) return;

  if (BOOL->IsBusyWithItems && BOOL->IsLocked) {
    CheckoutStep(*linker, *hit.gameObject());
    return;
  }

  engine::Transform* hitTransform = hit.transform();
  if (hitTransform != SelectedTarget.get()) {
    // Only boxes this pass outlined can be outlined: those are switched off.
    CloseOutline();
    if (BoxHolding) BoxHolding->ActivateBigOutline(false);
    SelectedTarget = hitTransform;
  }

  const int layer = hit.gameObject()->layer();
  const bool M = BOOL->IsMovingObject, S = BOOL->IsHoldingBox, B = BOOL->IsHoldingBigBox;
  const bool moving = M && !S && !B, small = S && !M && !B, big = B && !S;
  if (moving || small || (big && BoxHolding)) {
    // Carrying or moving reaches farther and looks past the layers in SkipMask.
    CloseOutline();
    Distance = kReachCarrying;
    hit = VornBackend::IsArrivedTarget(*CameraTransform, MoveDirectoin::Forward, kReachCarrying,
                                       engine::Vector3::zero(), SkipMask);
  }
  if (small && SmallBoxStep(*linker, hit)) return;
  if (moving) MovingStep(hit);
  if (big && BoxHolding) BigBoxStep(*linker, hit);
  if (!moving && !small && !big && GeneralStep(*linker, layer, *hit.gameObject())) return;
  StationStep(*linker, layer, hit.gameObject());
}

bool VornCharacter::SmallBoxStep(VornLinker& linker, const engine::RaycastHit& hit) {
  // The marker's height on the floor; on another small box it stacks.
  constexpr float kMarkerFloor = 0.3718468f;
  const engine::Vector3 point = hit ? hit.point : engine::Vector3::zero();
  engine::GameObject* target = hit.gameObject();
  const float fixedY = target && StartsWith(target->name, "Interactive Box") ? point.y : kMarkerFloor;
  VornBox* box = BoxHolding.get();
  if (target && IsShelfPart(*target)) {
    ShelfTarget(linker, *target);
    Show(linker.DropBtn, false);
    if (box) box->SetHide();
    return true;
  }
  LeaveShelves(linker);
  const bool spot = target && point.x != 0 && point.z != 0;
  if (spot && box) box->SetPosLocated(point, fixedY);
  if (!spot && box) box->SetHide();
  Show(linker.DropBtn, true);
  SetInteractable(linker.DropBtn, spot);
  return false;
}

void VornCharacter::LeaveShelves(VornLinker& linker) {
  Show(linker.FillShelfBtn, false);
  for (const engine::Ref<TriggerShelf>& row : ShelfingTriggers)
    if (row) row->DisableToggle();
  ShelfingTriggers.clear();
}

bool VornCharacter::IsShelfPart(const engine::GameObject& o) {
  return o.GetComponent<TriggerShelf>() || o.GetComponent<VornShelf>() || o.name == "PriceTag" || o.name == "PriceBG" ||
         o.GetComponent<SetPrice>();
}

void VornCharacter::ShelfTarget(VornLinker& linker, engine::GameObject& target) {
  if (&target.transform() != LastShelf.get()) {
    Show(linker.FillShelfBtn, false);
    LastShelf = &target.transform();
  }
  auto* row = target.GetComponent<TriggerShelf>();
  if (!row) return;
  row->SetActionToggle();
  Offer(linker.FillShelfBtn, [this, shelf = engine::Ref<TriggerShelf>(row)] {
    if (shelf) FillShelf(*shelf);
  });
  if (std::find(ShelfingTriggers.begin(), ShelfingTriggers.end(), row) == ShelfingTriggers.end())
    ShelfingTriggers.emplace_back(row);
}

void VornCharacter::FillShelf(TriggerShelf& row) {
  PlayClick();
  VornLinker* linker = Linker();
  VornBox* box = BoxHolding.get();
  if (!box || !linker || !_VornController) return;
  std::vector<engine::Transform*> goods;
  for (engine::Transform* slot : box->Slots)
    if (slot && slot->childCount() > 0) goods.push_back(slot->GetChild(0));
  if (goods.empty()) {
    // Two notices of their own: a list of two would read as a delivery.
    _VornController->SpawnNotification({"空箱子"});
    _VornController->SpawnNotification({"摆满货架以确定价格"});
    Show(linker->FillShelfBtn, false);
    return;
  }
  const std::vector<engine::Transform*> free = row.FreeSlots();
  if (row.TypeShelf == "null" || row.TypeShelf == box->ItemName) {
    auto* filling = _VornController->gameObject().GetComponent<ShelfFilling>();
    if (!free.empty() && filling) {
      filling->SetSmoothTransform(goods, free, *box, row);
      Show(linker->FillShelfBtn, false);
      return;
    }
    _VornController->SpawnNotification({"货架已满"});
  } else {
    _VornController->SpawnNotification({"需要相同的项目"});
  }
  Show(linker->FillShelfBtn, false);
}

void VornCharacter::TakeAction(TriggerShelf& row) {
  PlayClick();
  if (auto* dialog = scene().FindObjectOfType<PriceDialog>(true)) dialog->OpenFromTag(row);
}

bool VornCharacter::GeneralStep(VornLinker& linker, int layer, engine::GameObject& hit) {
  if (auto* tag = hit.GetComponent<SetPrice>()) {
    // Only a row with goods has a price to change; an offered button stays.
    if (TriggerShelf* row = tag->Shelf.get(); row && row->HasGoods()) {
      Show(linker.MoveBtn, false);
      Offer(linker.ChangePriceBtn, [this, shelf = engine::Ref<TriggerShelf>(row)] {
        if (shelf) TakeAction(*shelf);
      });
    }
    return false;
  }
  Show(linker.ChangePriceBtn, false);
  Show(linker.DropBtn, false);
  // Nothing is carried: no row is offered for filling.
  LeaveShelves(linker);
  Distance = kReachGeneral;
  if (layer == GameLayers::kStoreObject) {
    StoreObjectStep(linker, hit);
    return BoxPanelStep(linker, layer, hit);
  }
  Show(linker.MoveBtn, false);
  if (layer != GameLayers::kBigBox) return BoxPanelStep(linker, layer, hit);
  if (BigBoxOffer(linker, hit)) return true;
  CloseOutline();
  if (BoxHolding) BoxHolding->ActivateBigOutline(false);
  Show(linker.UnpackItem, false);
  CloseBoxPanel();
  return false;
}

bool VornCharacter::BoxPanelStep(VornLinker& linker, int layer, engine::GameObject& hit) {
  CloseOutline();
  InteractHistroy.clear();
  if (BoxHolding) BoxHolding->ActivateBigOutline(false);
  Show(linker.UnpackItem, false);
  if (layer != GameLayers::kSmallBox) {
    CloseBoxPanel();
    return false;
  }
  const bool small = !BOOL->IsMovingObject && !BOOL->IsHoldingBigBox && StartsWith(hit.name, "Interactive Box");
  if (!small) {
    // Not while moving or unpacking; and a layer-6 object that is not a box offers nothing.
    if (!BOOL->IsMovingObject && !BOOL->IsHoldingBigBox) CloseBoxPanel();
    Show(linker.BtnInteract, false);
    SetInteractable(linker.BtnInteract, false);
    return true;
  }
  VornBox* box = hit.GetComponent<VornBox>();
  if (box) {
    box->ActivateBigOutline(true);
    InteractHistroy.emplace_back(box);
  }
  if (InventoryPanel) InventoryPanel->ActivateInventory(box, true);
  if (_VornController) _VornController->SetOutline(true);
  // A station's button offered a moment ago must not act while a box is in sight.
  Show(linker.BtnInteract, false);
  SetInteractable(linker.BtnInteract, false);
  return true;
}

void VornCharacter::CloseBoxPanel() {
  CloseOutline();
  if (InventoryPanel) InventoryPanel->ActivateInventory(nullptr, false);
  if (_VornController) _VornController->SetOutline(false);
}

void VornCharacter::CheckoutStep(VornLinker& linker, engine::GameObject& hit) {
  Button* interact = linker.BtnInteract;
  if (!interact) return;
  if (BOOL->IsCheckingMethode) {
    // A visible button keeps what it offers until the aim leaves it.
    if (!hit.GetComponent<CardID>() || Visible(interact)) return;
    Offer(interact, [this] { TakeAction(); });
    LabelInteract(*interact, "收款");
    interact->interactable = true;
    return;
  }
  ItemInfo* info = hit.GetComponent<ItemInfo>();
  if (!info) {
    Show(interact, false);
    return;
  }
  Glow(hit);
  if (Visible(interact)) return;
  Offer(interact, [this, good = engine::Ref<ItemInfo>(info)] {
    if (good) ScanItem(*good);
  });
  LabelInteract(*interact, "扫描");
  interact->interactable = true;
}

void VornCharacter::ScanItem(ItemInfo& info) {
  PlayClick();
  if (CashData) CashData->StartCoroutine(CashData->MoveItem(&info));
  if (VornLinker* linker = Linker()) Show(linker->BtnInteract, false);
}

namespace {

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
  const std::optional<float> shown = NumberText::TryParseFloat(NumberText::FormatGeneral(total));
  return shown && *shown == amount;
}

}  // namespace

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
  CheckValue->onClick.RemoveAllListeners();
  // One typing handler, however often the terminal opens.
  FieldInformation->onValueChanged.RemoveListener(typing_);
  typing_ = FieldInformation->onValueChanged.AddListener([this](const std::string& v) { EventClickInputField(v); });
  CheckValue->onClick.AddListener([this] { BtnCheckingPaid(); });
  GlideToTerminal();
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelController, false);
  if (VornLinker* linker = Linker()) {
    Show(linker->LeaveCash, false);
    Show(linker->BtnInteract, false);
  }
}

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
  if (BOOL) BOOL->IsMoveCameraForPay = true;
  StartCoroutine(ResetCameraPosition(true));
}

void VornCharacter::EventClickInputField(const std::string& NewValue) {
  if (NewValue.empty()) return;
  Show(PlayGlow.get(), true);
  Show(ArrowGlow.get(), false);
  Show(CheckValue.get(), true);
}

void VornCharacter::BtnCheckingPaid() {
  PlayClick();
  engine::ui::InputField* field = FieldInformation.get();
  if (!field) return;
  if (field->text().empty()) {
    if (_VornController) _VornController->SpawnNotification({"你不能在终端里保留空价格"});
    return;
  }
  const std::optional<float> amount = NumberText::TryParseFloat(field->text());
  if (!amount || !NPC) return;
  if (!PaysTotal(*amount, NPC->PriceTotal)) {
    if (_VornController) _VornController->SpawnNotification({"您输入的价格与客户选择的产品不相同！"});
    return;
  }
  CompleteSale(*NPC, *amount);
}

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

void VornCharacter::CloseTerminal() {
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelController, true);
  if (VornLinker* linker = Linker()) Show(linker->LeaveCash, true);
  Show(PlayGlow.get(), false);
  Show(ArrowGlow.get(), false);
  Show(CheckValue.get(), false);
  Show(PanelContainer.get(), false);
}

namespace {

// What the interact button does to a door: the sign door opens the store.
const char* DoorAction(const engine::GameObject& door) {
  const bool open = door.name == "dooropen";
  const engine::Transform* first = door.transform().childCount() > 0 ? door.transform().GetChild(0) : nullptr;
  if (first && first->gameObject().name == "CloseStatus") return open ? "关店" : "开店";
  return open ? "关门" : "开门";
}

}  // namespace

void VornCharacter::LabelInteract(Button& interact, std::string_view action) {
  if (!InteractLabel) {
    for (engine::ui::Text* t : interact.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
      if (t->gameObject().name == "Label") InteractLabel = t;
  }
  if (InteractLabel && InteractLabel->text != action) InteractLabel->text = std::string(action);
}

void VornCharacter::StationStep(VornLinker& linker, int layer, engine::GameObject* hit) {
  Button* interact = linker.BtnInteract;
  if (!interact) return;
  if (layer != GameLayers::kStation || !hit) {
    Show(interact, false);
    SetInteractable(interact, false);
    return;
  }
  engine::Transform* hitTransform = &hit->transform();
  if (hitTransform != LastActiveItem.get()) {
    interact->onClick.RemoveAllListeners();
    Show(interact, false);
    SetInteractable(interact, false);
    LastActiveItem = hitTransform;
  }
  if (StartsWith(Lower(hit->name), "door")) {
    Glow(*hit);
    Show(interact, true);
    LabelInteract(*interact, DoorAction(*hit));
    if (!interact->interactable) {
      Door* door = hit->GetComponent<Door>();
      if (!door) door = &hit->AddComponent<Door>();
      if (!DoorActive || DoorActive.get() != hitTransform) {
        door->IsInisilized = false;
        DoorActive = hitTransform;
      }
      if (!door->IsInisilized) {
        interact->onClick.AddListener([this, target = engine::Ref<Door>(door)] {
          if (target) SetDoor(*target);
        });
        door->IsInisilized = true;
      }
      interact->interactable = true;
    }
    return;
  }
  if (StartsWith(hit->name, "InteractComputer")) {
    Glow(*hit);
    LabelInteract(*interact, "使用电脑");
    if (interact->interactable) return;
    for (Door* door : scene().FindObjectsOfType<Door>(true)) door->IsInisilized = false;
    Show(interact, true);
    // Looking away at the floor and back leaves the old handler in place; a
    // second one would open the computer (and ask for an advert) twice a click.
    interact->onClick.RemoveAllListeners();
    interact->onClick.AddListener([this] { SetComputer(); });
    interact->interactable = true;
  }
}

void VornCharacter::CloseOutline() {
  for (const engine::Ref<VornBox>& box : InteractHistroy)
    if (box) box->ActivateBigOutline(false);
  if (_VornController) _VornController->SetOutline(false);
}

void VornCharacter::SetEraser(bool Status) {
  if (!BOOL || !STINGCONTROLLER) return;
  if (BOOL->IsHoldingBigBox || BOOL->IsHoldingBox) return;
  if (CashData && CashData->IsLocked) return;
  STINGCONTROLLER->ModeActiveErased = Status ? "true" : "false";
  BOOL->IsEraser = Status;
  if (Eraser) Eraser->gameObject().SetActive(Status);
}

const engine::Sprite* VornCharacter::IconItem(const std::string& IcnName) const {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  const ShopItem* item = computer ? computer->ItemByIcon(IcnName) : nullptr;
  return item ? &item->ImageIcon : nullptr;
}

void VornCharacter::OnTriggerEnter(engine::Collider& other) {
  const std::string& zone = other.gameObject().name;
  if (zone == "CashierTrigger") {
    EnterCashier();
  } else if (zone == "TriggerTrash") {
    if (auto* lid = scene().FindObjectOfType<Dumpset>()) lid->OpenBox(true);
  }
}

void VornCharacter::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().name != "TriggerTrash") return;
  if (auto* lid = scene().FindObjectOfType<Dumpset>()) lid->OpenBox(false);
}

void VornCharacter::EnterCashier() {
  if (!BOOL || BOOL->IsHoldingBox || BOOL->IsHoldingBigBox) return;
  VornLinker* linker = Linker();
  Button* leave = linker ? linker->LeaveCash : nullptr;
  // Without a leave button the player could never get out again.
  if (leave && !Visible(leave)) {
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
    transform().SetPosition({out.x, here.y, out.z});
  }
  if (STINGCONTROLLER && STINGCONTROLLER->ModeActiveErased == "true") SetEraser(true);
  if (_VornController && _VornController->UIController) {
    Show(_VornController->UIController->PanelJoystick, true);
    Show(_VornController->UIController->PanelController, true);
  }
  if (_Controller) _Controller->enabled = true;
  if (VornLinker* linker = Linker()) Show(linker->LeaveCash, false);
}

void VornCharacter::SetBoxHolding(VornBox* box) { BoxHolding = box; }

void VornCharacter::SetComputer() {
  PlayClick();
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelComputer, true);
  engine().log().Info("打开电脑");
  if (AdManager* ads = AdManager::Instance(engine())) ads->ShowAD();
}

void VornCharacter::SetDoor(Door& door) { door.CheckDoor(); }

void VornCharacter::StoreObjectStep(VornLinker& linker, engine::GameObject& hit) {
  if (BOOL->IsMovingObject || BOOL->IsHoldingBox || BOOL->IsHoldingBigBox) return;
  // The button moves what is looked at now, even when the view passed
  // straight from one piece to the next.
  OBJMoving = &hit.transform();
  // The eraser mode offers no moving, also when it was switched on while looking.
  if (Eraser && Eraser->gameObject().activeSelf()) {
    Show(linker.MoveBtn, false);
    return;
  }
  Offer(linker.MoveBtn, [this] { MoveObject(); });
}

bool VornCharacter::BigBoxOffer(VornLinker& linker, engine::GameObject& hit) {
  if (!StartsWith(hit.name, "BigBox") || BOOL->IsHoldingBigBox || BOOL->IsHoldingBox || BOOL->IsMovingObject)
    return false;
  VornBox* box = hit.GetComponent<VornBox>();
  if (!box) return false;
  BoxHolding = box;
  box->ActivateBigOutline(true);
  if (_VornController) _VornController->SetOutline(true);
  if (Eraser && Eraser->gameObject().activeSelf()) {
    Show(linker.UnpackItem, false);
    return true;
  }
  if (Visible(linker.UnpackItem) || box->BoxInUse) return true;
  Offer(linker.UnpackItem, [this, target = engine::Ref<VornBox>(box)] {
    if (target) UnpackBox(*target);
  });
  return true;
}

void VornCharacter::BigBoxStep(VornLinker& linker, const engine::RaycastHit& hit) {
  const engine::Vector3 point = hit ? hit.point : engine::Vector3::zero();
  Offer(linker.RotateLeft, [this] { RotateLeft(); });
  Offer(linker.RotateRight, [this] { RotateRight(); });
  BigBoxGhost& ghost = BigBoxGhost::Of(*BoxHolding);
  if (linker.PlaceBtn && !Visible(linker.PlaceBtn) && !ghost.BoxBigInislized) {
    linker.PlaceBtn->onClick.RemoveAllListeners();
    linker.PlaceBtn->onClick.AddListener([this] { PlaceIN(); });
    ghost.BoxBigInislized = true;
  }
  if (std::find(InteractHistroy.begin(), InteractHistroy.end(), BoxHolding) == InteractHistroy.end())
    InteractHistroy.push_back(BoxHolding);
  const bool aimed = !(point == engine::Vector3::zero());
  Show(linker.PlaceBtn, aimed);
  ghost.StartHoldBoxBig(point, aimed);
}

VornReference* VornCharacter::Moved() const {
  if (!OBJMoving) return nullptr;
  // A shelf's row or tag moves its unit.
  engine::GameObject& object = OBJMoving->gameObject();
  if (auto* own = object.GetComponentInParent<VornReference>()) return own;
  return object.GetComponentInChildren<VornReference>(true);
}

void VornCharacter::MovingStep(const engine::RaycastHit& hit) {
  // No point puts the ghost at the world's origin.
  if (VornReference* moved = Moved()) moved->SetPositionGhost(hit ? hit.point : engine::Vector3::zero(), true);
}

void VornCharacter::UnpackBox(VornBox& box) {
  PlayClick();
  box.BoxInUse = true;
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelGhost, true);
  BOOL->IsHoldingBigBox = true;
  if (VornLinker* linker = Linker()) Show(linker->UnpackItem, false);
}

void VornCharacter::RotateLeft() {
  PlayClick();
  if (BoxHolding) BigBoxGhost::Of(*BoxHolding).RotationAxis.y += 90;
}

void VornCharacter::RotateRight() {
  PlayClick();
  if (BoxHolding) BigBoxGhost::Of(*BoxHolding).RotationAxis.y -= 90;
}

void VornCharacter::EndPlacing(VornLinker& linker) {
  Show(linker.PlaceBtn, false);
  Show(linker.RotateLeft, false);
  Show(linker.RotateRight, false);
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelGhost, false);
}

void VornCharacter::PlaceIN() {
  PlayClick();
  if (VornLinker* linker = Linker()) EndPlacing(*linker);
  if (BoxHolding) BigBoxGhost::Of(*BoxHolding).SpawnBigObject();
  BOOL->IsHoldingBigBox = false;
}

void VornCharacter::MoveObject() {
  PlayClick();
  BOOL->IsMovingObject = true;
  if (_VornController && _VornController->UIController) Show(_VornController->UIController->PanelGhost, true);
  VornLinker* linker = Linker();
  if (!linker) return;
  Offer(linker->PlaceBtn, [this] { PlaceINGhost(); });
  Offer(linker->RotateLeft, [this] { RotateGhost(90); });
  Offer(linker->RotateRight, [this] { RotateGhost(-90); });
  Show(linker->MoveBtn, false);
}

void VornCharacter::RotateGhost(float degrees) {
  PlayClick();
  if (VornReference* moved = Moved()) moved->RotationTo.y += degrees;
}

void VornCharacter::PlaceINGhost() {
  PlayClick();
  if (VornLinker* linker = Linker()) EndPlacing(*linker);
  if (VornReference* moved = Moved()) moved->DropIt();
  BOOL->IsMovingObject = false;
}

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
