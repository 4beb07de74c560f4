/*
 * Decides what the interact button offers while the player aims at something at the checkout. Step
 * has two modes, chosen by IsCheckingMethode: before payment it offers to scan the good aimed at,
 * and during payment to take the card or cash. Pressing the scan offer leads through ScanItem to
 * the counter's MoveItem, which does the moving and billing.
 */
#include "game/customers/CheckoutAim.h"

#include "engine/core/GameObject.h"
#include "game/core/BooleanManager.h"
#include "game/core/ContextButton.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornLinker.h"
#include "game/customers/CardID.h"
#include "game/customers/CashRegister.h"
#include "game/stock/PlayerAim.h"

void CheckoutAim::Step(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit, CashRegister* counter,
                       const std::function<void()>& takePayment) {
  engine::ui::Button* interact = buttons.BtnInteract;
  if (!interact) return;
  if (aim.BOOL->IsCheckingMethode) {
    // A visible button keeps what it offers until the aim leaves it.
    if (!hit.GetComponent<CardID>() || ContextButton::Visible(interact)) return;
    ContextButton::Offer(interact, takePayment);
    aim.LabelInteract(*interact, "收款");
    interact->interactable = true;
    return;
  }
  ItemInfo* info = hit.GetComponent<ItemInfo>();
  if (!info) {
    ContextButton::Show(interact, false);
    return;
  }
  aim.Glow(hit);
  if (ContextButton::Visible(interact)) return;
  // The good is held by reference and tested at the press, so one destroyed since the offer is not
  // scanned.
  ContextButton::Offer(interact,
                       [a = &aim, till = engine::Ref<CashRegister>(counter), good = engine::Ref<ItemInfo>(info)] {
                         if (good) ScanItem(*a, till.get(), *good);
                       });
  aim.LabelInteract(*interact, "扫描");
  interact->interactable = true;
}

void CheckoutAim::ScanItem(PlayerAim& aim, CashRegister* counter, ItemInfo& info) {
  aim.PlayClick();
  if (counter) counter->StartCoroutine(counter->MoveItem(&info));
  // Step leaves a visible button alone, so hiding it lets the next good be offered.
  if (VornLinker* buttons = aim.Linker()) ContextButton::Show(buttons->BtnInteract, false);
}
