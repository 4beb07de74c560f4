/*
 * Drives the HUD buttons for picking up and dropping a small box. ActivateInventory() binds PickUp
 * to the box in view, its click leads to TakeAction(), which binds DropBtn, and that click leads
 * to MakeDrop(). The buttons' visibility is the only state kept: a hidden button gets a new
 * binding when shown, a visible one is left as it is. Without a linker no button is touched.
 */
#include "game/stock/BoxPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/stock/IBoxCarrier.h"
#include "game/stock/VornBox.h"

using engine::ui::Button;

namespace {

constexpr int kSmallestName = 14;  // long goods names shrink to this size on the prompt

bool Shown(const Button* b) { return b && b->gameObject().activeSelf(); }
void Show(Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

// The prompt's label and picture, found by their names in the HUD.
template <class T>
T* Part(const Button& prompt, const char* name) {
  // Inactive parts are searched too, since the prompt is filled before it is shown.
  for (T* part : prompt.gameObject().GetComponentsInChildren<T>(true))
    if (part->gameObject().name == name) return part;
  return nullptr;
}

void ShowGoods(Button& prompt, const VornBox& box) {
  if (auto* label = Part<engine::ui::Text>(prompt, "Label")) {
    label->resizeTextForBestFit = true;
    // Best fit may shrink the text but not enlarge it: the label's own font size is the upper
    // limit and kSmallestName the lower.
    label->resizeTextMaxSize = label->fontSize;
    label->resizeTextMinSize = kSmallestName;
    label->text = box.ItemName;
  }
  if (auto* icon = Part<engine::ui::Image>(prompt, "Icon")) icon->SetSprite(&box.IconItem);
}

// Null when the scene has no carrier; the result goes to IsOnUses() unchecked.
engine::Transform* HandHold(const engine::Scene& scene) {
  const auto* carrier = scene.FindObjectOfType<IBoxCarrier>();
  return carrier ? carrier->HandHold() : nullptr;
}

}  // namespace

void BoxPanel::Start() {
  if (!_Controller) _Controller = gameObject().GetComponent<VornController>();
  if (!BOOL) BOOL = scene().FindObjectOfType<BooleanManager>(true);
}

VornLinker* BoxPanel::Linker() const { return _Controller ? _Controller->LinkerController : nullptr; }

void BoxPanel::ActivateInventory(VornBox* BOX, bool Status) {
  VornLinker* linker = Linker();
  if (!linker) return;
  const bool erasing = BOOL && BOOL->IsEraser;
  if (Status && BOX && !erasing) {
    // The handlers hold references instead of raw pointers and test them, because the click can
    // come after the panel or the box has been destroyed.
    engine::Ref<BoxPanel> self(this);
    engine::Ref<VornBox> box(BOX);
    if (Button* pick = linker->PickUp; pick && !Shown(pick)) {
      // Listeners add up, so without this the handler for an earlier box would run on the same
      // click.
      pick->onClick.RemoveAllListeners();
      pick->onClick.AddListener([self, box] {
        if (self && box) self->TakeAction(*box);
      });
      Show(pick, true);
    }
    if (Button* prompt = linker->DataPrompt; prompt && !Shown(prompt)) {
      ShowGoods(*prompt, *BOX);
      prompt->onClick.RemoveAllListeners();
      prompt->onClick.AddListener([] {});
      Show(prompt, true);
    }
    return;
  }
  // Also reached when the eraser is active or BOX is null. DropBtn is left alone, so a box in the
  // hands can still be put down while the player looks elsewhere.
  Show(linker->PickUp, false);
  Show(linker->DataPrompt, false);
}

void BoxPanel::TakeAction(VornBox& BOX) {
  if (engine::GameObject* sound = scene().Find("BoxOpenSound"))
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
  // Done before the linker check, so the box is taken up even when there are no buttons to update.
  BOX.IsOnUses(true, HandHold(scene()));
  VornLinker* linker = Linker();
  if (!linker) return;
  if (Button* drop = linker->DropBtn) {
    engine::Ref<BoxPanel> self(this);
    engine::Ref<VornBox> box(&BOX);
    drop->onClick.RemoveAllListeners();
    drop->onClick.AddListener([self, box] {
      if (self && box) self->MakeDrop(*box);
    });
    Show(drop, true);
  }
  // Hiding both ends this offer; the next box looked at finds them hidden and gets its own
  // binding.
  Show(linker->PickUp, false);
  Show(linker->DataPrompt, false);
}

// Hides DropBtn only; PickUp comes back through ActivateInventory() when a box is looked at again.
void BoxPanel::MakeDrop(VornBox& BOX) {
  BOX.IsOnUses(false, HandHold(scene()));
  if (VornLinker* linker = Linker()) Show(linker->DropBtn, false);
}

void BoxPanel::Fields(engine::FieldVisitor& f) {
  f.Field("_Controller", _Controller);
  f.Field("BOOL", BOOL);
}
