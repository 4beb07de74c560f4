/*
 * Fills one entry of the computer's item list and turns clicks on it into basket lines. Setup
 * copies the item, looks up the controls below "Adding" and binds their clicks; Lock works on what
 * Setup stored, so it has to come after it. The quantity lives in the input field's text: Step
 * reads it, writes the new number back and prepares Spawning, which TakeBasketPrepared hands to
 * the controller.
 */
#include "game/stock/ShopEntry.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/stock/OrderRules.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

namespace {

using engine::GameObject;

// Calls SetActive just when the state differs, and accepts null, so callers need not test for a
// missing part.
void Show(GameObject* o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}
template <class T>
void Show(const engine::Ref<T>& c, bool active) {
  if (c) Show(&c->gameObject(), active);
}

void SetText(GameObject& root, std::string_view name, const std::string& text) {
  if (GameObject* o = ShopEntry::Part(root, name))
    if (auto* t = o->GetComponent<engine::ui::Text>()) t->text = text;
}

template <class T>
T* PartComponent(GameObject* root, std::string_view name) {
  GameObject* o = root ? ShopEntry::Part(*root, name) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// The root is tested before its children, and a child's whole subtree before the next child. With
// two objects of one name, the one reached first in that order wins.
GameObject* ShopEntry::Part(GameObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (engine::Transform* child : root.transform().children())
    if (GameObject* found = Part(child->gameObject(), name)) return found;
  return nullptr;
}

void ShopEntry::Setup(ComputerController& controller, const ShopItem& item) {
  Controller = &controller;
  Item = item;
  // Until the first step Spawning holds the model alone; Step replaces the whole line.
  Spawning.ModelVorn = item.OBJ;
  GameObject& entry = gameObject();
  SetText(entry, "ItemName", item.NameItem);
  SetText(entry, "ItemDescription", item.DescriptionItem);
  SetText(entry, "Price", NumberText::FormatGeneral(item.PriceItem) + "$");
  if (auto* icon = PartComponent<engine::ui::Image>(&entry, "ItemImage")) {
    icon->SetSprite(&item.ImageIcon);
    icon->SetNativeSize();
    icon->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
  }

  // The buttons are searched below "Adding" and not from the entry, so their short names need to
  // be unique there alone.
  GameObject* adding = Part(entry, "Adding");
  Minus = PartComponent<engine::ui::Button>(adding, "-");
  Plus = PartComponent<engine::ui::Button>(adding, "+");
  // The basket button is found by position, not by name: reordering the children of "Adding"
  // breaks this lookup.
  engine::Transform* third = adding ? adding->transform().GetChild(2) : nullptr;
  Basket = third ? third->gameObject().GetComponent<engine::ui::Button>() : nullptr;
  Quantity = adding ? adding->GetComponentInChildren<engine::ui::InputField>(true) : nullptr;

  if (item.AddToBasket) {
    Show(adding, true);
    Show(Minus, false);
    Show(Plus, false);
    Show(Quantity, false);
    Show(Basket, true);
    if (Basket) {
      engine::Transform& t = Basket->transform();
      // Keeps x and sets y and z, as the basket button now stands without the hidden quantity
      // controls.
      t.SetLocalPosition({t.localPosition().x, -260, 0});
    }
  }
  Bind(Minus.get(), &ShopEntry::TakeControllerMinse);
  Bind(Plus.get(), &ShopEntry::TakeControllerPlus);
  Bind(Basket.get(), &ShopEntry::TakeBasket);
}

void ShopEntry::Bind(engine::ui::Button* button, void (ShopEntry::*handler)()) {
  if (!button) return;
  // The listener holds a Ref and not a bare this, so a click that arrives after the entry is gone
  // finds nothing and does nothing.
  button->onClick.AddListener([self = engine::Ref<ShopEntry>(this), handler] {
    if (ShopEntry* entry = self.get()) (entry->*handler)();
  });
}

void ShopEntry::Lock(const engine::Sprite& lockedBackground) {
  engine::Transform* overlay = transform().Find("LevelLock");
  if (!overlay) return;
  Show(&overlay->gameObject(), true);
  Show(Minus, false);
  Show(Plus, false);
  Show(Basket, false);
  Show(Quantity, false);
  if (auto* label = overlay->gameObject().GetComponentInChildren<engine::ui::Text>(true))
    label->text = "级别" + std::to_string(Item.Level);
  overlay->SetLocalScale({1.03f, 1.02f, 1});
  overlay->SetLocalPosition({0, 0, 0});
  if (auto* background = gameObject().GetComponent<engine::ui::Image>()) background->SetSprite(&lockedBackground);
}

void ShopEntry::TakeControllerPlus() { Step(true); }
void ShopEntry::TakeControllerMinse() { Step(false); }

// One click on "+" or "-". The number is taken from the field's text each time, so a quantity
// typed in by hand is the starting point of the next step.
void ShopEntry::Step(bool up) {
  if (!Quantity) return;
  const int value = OrderRules::NextQuantity(VornBackend::ExtractNumberFromString(Quantity->text()), up);
  Quantity->SetText(std::to_string(value));
  // At zero the basket button is hidden and Spawning keeps its previous line, which the hidden
  // button cannot order.
  if (value == 0) {
    Show(Basket, false);
    return;
  }
  Spawning = Item.LineOf(value);
  // Items sold one unit per click keep the TakeBasket binding from Setup.
  if (Item.AddToBasket || !Basket) return;
  Show(Basket, true);
  // Clearing first drops TakeBasket and the binding of the step before. Without it, stepping to 3
  // would leave four listeners, and one click would add four lines.
  Basket->onClick.RemoveAllListeners();
  Bind(Basket.get(), &ShopEntry::TakeBasketPrepared);
}

void ShopEntry::TakeBasket() {
  if (Controller) Controller->AddItemToBasket(Item.LineOf(1));
}

void ShopEntry::TakeBasketPrepared() {
  if (Controller) Controller->AddItemToBasket(Spawning);
}

void ShopEntry::Fields(engine::FieldVisitor& f) {
  f.Field("Controller", Controller);
  f.Field("Item", Item);
  f.Field("Spawning", Spawning);
  f.Field("Minus", Minus);
  f.Field("Plus", Plus);
  f.Field("Basket", Basket);
  f.Field("Quantity", Quantity);
}
