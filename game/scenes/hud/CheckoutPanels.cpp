/*
 * Builds the checkout's receipt and payment terminal in code and hands back pointers to the parts
 * a caller needs. BuildCheckoutPanels runs BuildReceipt, then BuildTerminal, both writing into one
 * CheckoutPanelRefs. In the terminal the confirm button and the card with its amount field come
 * first, because the NumberPad is wired to them, and the keys last, because their handlers call
 * the pad. Some parts are found by child index, so the order of creation must be kept when
 * something is added.
 */
#include "game/scenes/hud/CheckoutPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/art/Palette.h"
#include "game/core/ModalPanel.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/scenes/hud/NumberPad.h"
#include "game/scenes/hud/ShowAtCounter.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using W = HudWidgets;

namespace {

// Canvas units of the 1920x1080 reference. The receipt takes the joystick's
// side above it (the joystick hides at the counter); the terminal takes the
// context buttons' corner (they hide while paying); the middle of the view,
// where the counter's own terminal is, stays clear.
constexpr float kMargin = 24;
constexpr Vector2 kReceipt{440, 440};
constexpr float kReceiptTop = 316;  // below the store's info and the day's clock
constexpr float kRow = 44;
constexpr float kRowGap = 4;
// The field ends 220 below the card's top and the keys start at 648 - 26 - 378 = 244, so 24 units
// are left between them. Taller keys or another row need a taller card.
constexpr Vector2 kTerminal{520, 648};
constexpr Vector2 kConfirm{520, 92};
constexpr float kConfirmGap = 16;
constexpr Vector2 kField{420, 92};
constexpr Vector2 kBack{124, 56};
constexpr Vector2 kKey{130, 84};
constexpr float kKeyGap = 14;

const Color kPriceInk = Color::Hex(0x8EE89A);

// Stretches o across the top of its parent. Anchors at both top corners make the width relative,
// so sizeDelta.x is what is taken off the parent's width: an inset of 16 in the 440 wide receipt
// gives 440 - 32 = 408. A positive top moves the band down.
engine::ui::RectTransform& TopBand(GameObject& o, float inset, float top, float height) {
  auto& r = *o.GetComponent<engine::ui::RectTransform>();
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -top};
  r.sizeDelta = {-2 * inset, height};
  return r;
}

// Row template: child 0 the good's name, child 1 its price.
void ReceiptRow(const W& w, Transform* list) {
  Image& row = w.Picture("ReceiptRow", list, HudSprites::kPanel, Color(1, 1, 1, 0.07f));
  row.raycastTarget = false;
  W::Place(row.gameObject(), {0, 1}, {0, 1}, {}, {kReceipt.x - 56, kRow});
  Text& name = w.Label("Name", &row.transform(), "", 26, Color::white(), TextAnchor::MiddleLeft);
  // The 130 on the right keeps the name off the price, which takes 112 units plus a margin of 14,
  // or 126.
  W::Fill(name.gameObject(), 14, 0, 130, 0);
  W::ShrinkToFit(name, 16);
  Text& price = w.Label("Price", &row.transform(), "", 26, kPriceInk, TextAnchor::MiddleRight);
  W::Place(price.gameObject(), {1, 0.5f}, {1, 0.5f}, {-14, 0}, {112, kRow});
  W::ShrinkToFit(price, 16);
  row.gameObject().SetActive(false);
}

// The rows scroll when a customer's goods are scanned more than once.
Transform& ReceiptList(const W& w, Transform* card) {
  GameObject& area = w.Node("Receipt", card);
  // Room for six rows: 6 * 44 + 5 * 4 = 284, from 76 to 360 below the card's top. The total's box
  // starts at 440 - 70 = 370, so a seventh row needs a taller card.
  TopBand(area, 16, 76, 6 * kRow + 5 * kRowGap);
  GameObject& viewport = w.Node("Viewport", &area.transform());
  W::Fill(viewport, 0, 0, 20, 0);
  viewport.AddComponent<engine::ui::RectMask2D>();
  GameObject& content = w.Node("ContainerItems", &viewport.transform());
  TopBand(content, 0, 0, 0);
  auto& stack = content.AddComponent<engine::ui::VerticalLayoutGroup>();
  stack.spacing = kRowGap;
  stack.childControlWidth = true;
  stack.childForceExpandWidth = true;
  stack.childControlHeight = false;
  stack.childForceExpandHeight = false;
  content.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::FitMode::PreferredSize;
  ReceiptRow(w, &content.transform());

  Image& track = w.Picture("Scrollbar Vertical", &area.transform(), HudSprites::kPill, Color(1, 1, 1, 0.08f));
  auto& tr = *track.gameObject().GetComponent<engine::ui::RectTransform>();
  tr.anchorMin = {1, 0};
  tr.anchorMax = {1, 1};
  tr.pivot = {1, 0.5f};
  tr.anchoredPosition = {0, 0};
  tr.sizeDelta = {10, 0};
  GameObject& slide = w.Node("Sliding Area", &track.transform());
  Image& handle = w.Picture("Handle", &slide.transform(), HudSprites::kPill, Color(1, 1, 1, 0.35f));
  W::Fill(handle.gameObject());
  auto& bar = track.gameObject().AddComponent<engine::ui::Scrollbar>();
  bar.handleRect = handle.gameObject().GetComponent<engine::ui::RectTransform>();
  bar.targetGraphic = &handle;
  bar.direction = engine::ui::ScrollbarDirection::BottomToTop;
  auto& scroll = area.AddComponent<engine::ui::ScrollRect>();
  scroll.content = content.GetComponent<engine::ui::RectTransform>();
  scroll.viewport = viewport.GetComponent<engine::ui::RectTransform>();
  scroll.verticalScrollbar = &bar;
  scroll.scrollSensitivity = 40;
  return content.transform();
}

// Fills the receipt's part of r. The holder stays active while the card inside it is hidden, so
// ShowAtCounter sits on an object other than the one it is given as Panel.
void BuildReceipt(const W& w, Transform* parent, CheckoutPanelRefs& r) {
  GameObject& holder = w.Node("CheckoutReceipt", parent);
  Image& card = w.Picture("PanelReceipt", &holder.transform(), HudSprites::kPanel, W::kGlass);
  card.raycastTarget = false;
  W::Place(card.gameObject(), {0, 1}, {0, 1}, {kMargin, -kReceiptTop}, kReceipt);
  Transform* t = &card.transform();
  Text& title = w.Label("Title", t, "购物小票", 32, Palette::SignYellow, TextAnchor::MiddleLeft);
  W::Place(title.gameObject(), {0, 1}, {0, 1}, {22, -14}, {kReceipt.x - 44, 50});
  Image& rule = w.Picture("Rule", t, "", Color(1, 1, 1, 0.18f));
  rule.raycastTarget = false;
  TopBand(rule.gameObject(), 16, 68, 2);
  r.ContainerItems = &ReceiptList(w, t);
  Text& label = w.Label("TotalLabel", t, "合计", 30, Color::white(), TextAnchor::MiddleLeft);
  W::Place(label.gameObject(), {0, 0}, {0, 0}, {22, 12}, {100, 56});
  r.PriceTotal = &w.Label("PriceTotal", t, "0", 40, kPriceInk, TextAnchor::MiddleRight);
  W::Place(r.PriceTotal->gameObject(), {1, 0}, {1, 0}, {-22, 10}, {280, 60});
  W::ShrinkToFit(*r.PriceTotal, 20);
  card.gameObject().SetActive(false);
  holder.AddComponent<ShowAtCounter>().Panel = &card.gameObject();
  r.PanelReceipt = &card.gameObject();
}

// A light key with a dark label.
Button& PadKey(const W& w, Transform* parent, std::string name, std::string label, Key key) {
  Image& back = w.Picture(std::move(name), parent, HudSprites::kPanel, Color(0.90f, 0.88f, 0.84f, 1));
  auto& button = back.gameObject().AddComponent<Button>();
  button.targetGraphic = &back;
  Text& text = w.Label("Text", &back.transform(), std::move(label), 40, W::kInk);
  W::Fill(text.gameObject(), 6, 0, 6, 0);
  W::ShrinkToFit(text, 20);
  // No badge: the keys are labelled with their own key.
  w.KeyHint(button, key, "", {});
  return button;
}

// Keys 1-9 in three rows, then ".", 0 and delete.
void BuildKeys(const W& w, Transform* card, NumberPad& pad, CheckoutPanelRefs& r) {
  GameObject& keys = w.Node("Keys", card);
  // Three columns and four rows with a gap between neighbours: 3 * 130 + 2 * 14 = 418 wide, 4 * 84
  // + 3 * 14 = 378 high.
  const Vector2 size{3 * kKey.x + 2 * kKeyGap, 4 * kKey.y + 3 * kKeyGap};
  W::Place(keys, {0.5f, 0}, {0.5f, 0}, {0, 26}, size);
  // The handlers below hold their own copy of this reference and test it before the call, so a
  // press with no pad behind it does nothing.
  const engine::Ref<NumberPad> target(&pad);
  const auto place = [&](Button& b, int col, int row) {
    // Rows count downwards, hence the minus: column 1, row 1 lands at (144, -98), one key and one
    // gap from the top left corner.
    W::Place(b.gameObject(), {0, 1}, {0, 1},
             {static_cast<float>(col) * (kKey.x + kKeyGap), -static_cast<float>(row) * (kKey.y + kKeyGap)}, kKey);
  };
  for (int digit = 0; digit <= 9; ++digit) {
    const char c = static_cast<char>('0' + digit);
    // Relies on Num0 to Num9 being consecutive in Key: digit 7 becomes Num0 + 7.
    const Key key = static_cast<Key>(static_cast<int>(Key::Num0) + digit);
    Button& b = PadKey(w, &keys.transform(), "Key" + std::string(1, c), std::string(1, c), key);
    b.onClick.AddPersistentListener([target, c] {
      if (target) target->Type(c);
    });
    // Digits 1 to 9 fill rows 0 to 2 from the top: 5 gives column 4 % 3 = 1 and row 4 / 3 = 1.
    // Zero would give column -1, so it has its own place in the middle of the last row.
    if (digit == 0)
      place(b, 1, 3);
    else
      place(b, (digit - 1) % 3, (digit - 1) / 3);
    r.Keys[static_cast<std::size_t>(digit)] = &b;
  }
  Button& point = PadKey(w, &keys.transform(), "KeyPoint", ".", Key::Period);
  point.onClick.AddPersistentListener([target] {
    if (target) target->Type('.');
  });
  place(point, 0, 3);
  r.Keys[10] = &point;
  Button& erase = PadKey(w, &keys.transform(), "KeyDelete", "删除", Key::Backspace);
  erase.onClick.AddPersistentListener([target] {
    if (target) target->Erase();
  });
  place(erase, 2, 3);
  r.Keys[11] = &erase;
}

// PanelContainer: the glow at the field (child 0), the title, the amount
// field (child 2), the keys and a hint.
GameObject& BuildTerminalCard(const W& w, Transform* parent, CheckoutPanelRefs& r) {
  Image& card = w.Picture("PanelContainer", parent, HudSprites::kPanel, W::kCard);
  W::Place(card.gameObject(), {1, 0}, {1, 0}, {-kMargin, kMargin + kConfirm.y + kConfirmGap}, kTerminal);
  Transform* t = &card.transform();
  constexpr float fieldTop = 128;
  // The field is 30 units right of the middle: it spans 80 to 500 of the card's 520, and the wider
  // space on the left holds the arrow. The y is -128 - 46 = -174, the field's centre, since field
  // and glow are both placed by their centres.
  const Vector2 fieldCentre{30, -fieldTop - kField.y / 2};

  // Created first so that it is child 0, which BuildTerminal reads back as ArrowGlow, and lies
  // behind the field. It is larger than the field by 8 units on each side, which makes the visible
  // rim.
  Image& glow = w.Picture("ArrowGlow", t, HudSprites::kPill,
                          Color(Palette::SignYellow.r, Palette::SignYellow.g, Palette::SignYellow.b, 0.9f));
  glow.raycastTarget = false;
  W::Place(glow.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, fieldCentre, kField + Vector2(16, 16));
  Image& arrow = w.Picture("Arrow", &glow.transform(), w.Icon("next"), Palette::SignYellow);
  arrow.raycastTarget = false;
  W::Place(arrow.gameObject(), {0, 0.5f}, {1, 0.5f}, {-8, 0}, {48, 48});
  glow.gameObject().SetActive(false);

  Text& title = w.Label("Title", t, "收款金额", 42, W::kInk);
  // Keeps the centred title clear of TerminalBack in the corner: it is 520 - 248 - 40 = 232 wide
  // and ends at 376, while the button starts at 380.
  W::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {kTerminal.x - 2 * kBack.x - 40, 56});
  r.AmountField = &engine::ui::UiFactory::CreateInputField(w.scene(), "AmountField", t, "0.00", {}, kField,
                                                           engine::ui::ContentType::DecimalNumber);
  // Ten characters hold amounts up to 9999999.99, the point included.
  r.AmountField->characterLimit = 10;
  for (Text* label : r.AmountField->gameObject().GetComponentsInChildren<Text>(true)) {
    label->alignment = TextAnchor::MiddleCenter;
    label->fontSize = 44;
  }
  if (auto* back = r.AmountField->gameObject().GetComponent<Image>()) {
    if (const engine::Sprite* pill = w.Find(HudSprites::kPill)) {
      back->SetSprite(pill);
      back->type = engine::ui::ImageType::Sliced;
    }
    back->color = Color::white();
  }
  W::Place(r.AmountField->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, fieldCentre, kField);
  Text& hint = w.Label("Hint", t, "输入小票上的合计金额", 26, W::kInkSoft);
  W::Place(hint.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -80}, {kTerminal.x - 60, 36});
  W::ShrinkToFit(hint, 16);
  // Back to the counter view, the sale still open; after the field,
  // which is child 2 (the pad presses it on Esc).
  r.TerminalBack = &w.PillButton("TerminalBack", t, "返回", Color::Hex(0x8A8F96), kBack, 28);
  W::Place(r.TerminalBack->gameObject(), {1, 1}, {1, 1}, {-16, -16}, kBack);
  w.KeyHint(*r.TerminalBack, Key::Unknown, "Esc", {6, 8});
  return card.gameObject();
}

// Order matters here: PlayGlow before Terminal puts the glow behind the button, and CheckValue
// before Screen keeps the child indices that the header lists. The card has to be built before the
// pad is wired, since BuildTerminalCard is what sets AmountField and TerminalBack in r.
void BuildTerminal(const W& w, Transform* parent, CheckoutPanelRefs& r) {
  GameObject& bank = w.Node("BankInput", parent);
  r.BankInput = &bank;
  const Vector2 confirmAt{-kMargin, kMargin};
  Image& glow = w.Picture("PlayGlow", &bank.transform(), HudSprites::kPill,
                          Color(Palette::SignGreen.r, Palette::SignGreen.g, Palette::SignGreen.b, 0.45f));
  glow.raycastTarget = false;
  // The button is placed by its bottom right corner and the glow by its centre, so half the
  // button's size is added: (-24 - 260, 24 + 46) = (-284, 70). The extra 28 shows as 14 units on
  // each side.
  W::Place(glow.gameObject(), {1, 0}, {0.5f, 0.5f}, confirmAt + Vector2(-kConfirm.x / 2, kConfirm.y / 2),
           kConfirm + Vector2(28, 28));
  glow.gameObject().SetActive(false);
  r.PlayGlow = &glow.gameObject();

  GameObject& terminal = w.Node("Terminal", &bank.transform());
  r.CheckValue = &w.PillButton("CheckValue", &terminal.transform(), "确认收款", Palette::SignGreen, kConfirm, 36);
  W::Place(r.CheckValue->gameObject(), {1, 0}, {1, 0}, confirmAt, kConfirm);
  // Only the badge: Enter is the keypad's, which takes it while the terminal is on top.
  w.KeyHint(*r.CheckValue, Key::Unknown, "Enter", {10, -2});
  r.CheckValue->gameObject().SetActive(false);

  GameObject& screen = w.Node("Screen", &terminal.transform());
  GameObject& card = BuildTerminalCard(w, &screen.transform(), r);
  auto& pad = card.AddComponent<NumberPad>();
  pad.Field = r.AmountField;
  pad.Confirm = r.CheckValue;
  pad.Back = r.TerminalBack;
  BuildKeys(w, &card.transform(), pad, r);
  // Esc is the pad's: it leaves by the back button, whose handler turns the
  // view back to the counter; hiding the card alone would not.
  card.AddComponent<ModalPanel>().ClosesOnEscape = false;
  card.SetActive(false);
  r.PanelContainer = &card;
  r.ArrowGlow = &card.transform().GetChild(0)->gameObject();
}

}  // namespace

// The result owns nothing: its pointers refer to objects created under parent and must not be used
// once those are destroyed.
CheckoutPanelRefs BuildCheckoutPanels(const HudWidgets& w, Transform* parent) {
  CheckoutPanelRefs r;
  BuildReceipt(w, parent, r);
  BuildTerminal(w, parent, r);
  return r;
}

}  // namespace game
