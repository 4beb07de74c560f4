/*
 * Builds the window of the in-game computer: a shop page with category lists and a basket drawer,
 * and a customise page, under page tabs and above a bar with the cash. Build creates the frame and
 * fills ComputerScreenRefs; AddCategory, AddCustomizeCard and AddPage hang more content on the
 * transforms stored there, so they need a Build before them. An entry, a basket line and the level
 * lock are made as hidden templates. Tabs store a pointer to the page they stand for, so a page is
 * created before its tab. RegisterSprites stands apart and adds a drawn card picture to a library.
 */
#include "game/scenes/hud/ComputerScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/art/IconFactory.h"
#include "game/art/Palette.h"
#include "game/core/KeyShortcut.h"
#include "game/scenes/hud/HideWithoutSprite.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/scenes/hud/IconCanvas.h"
#include "game/scenes/hud/TabHighlight.h"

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

// Canvas units of the 1920x1080 reference.
constexpr float kMargin = 32;       // the screen's card inside the window
constexpr float kHeader = 112;      // page tabs and the close button
constexpr float kTabsRow = 76;      // category tabs
constexpr float kBottomBar = 100;   // cash line, advert offer, basket button
constexpr Vector2 kCard{276, 440};  // one catalogue entry
constexpr float kCardGap = 16;
constexpr float kIconShown = 108;  // an entry's icon on screen
constexpr float kLine = 64;        // one basket line
constexpr float kBasketWidth = 640;
// Four page tabs and the close button fit a portrait window's width.
constexpr Vector2 kPageTab{210, kTabsRow};
// Tabs step by 210 + 12 = 222 units. Four of them end 32 + 4 * 210 + 3 * 12 = 908 units into the
// card, and the close button starts 104 before the card's right edge, so the card has to be at
// least 1012 wide; a 1080 wide window gives 1016.
constexpr float kPageTabGap = 12;

constexpr Color kListBack{0.92f, 0.90f, 0.86f, 1};
constexpr Color kTabOff{0.88f, 0.86f, 0.82f, 1};
constexpr Color kPriceInk{0.14f, 0.55f, 0.30f, 1};
constexpr Color kGray = Color::Hex(0x8A8F96);

// Stretched across the top of the parent, inset left and right, at the given
// distance from the top.
engine::ui::RectTransform& TopBand(GameObject& o, float inset, float top, float height) {
  auto& r = *o.GetComponent<engine::ui::RectTransform>();
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -top};
  r.sizeDelta = {-2 * inset, height};
  return r;
}

// A pill-shaped tab that looks selected while page is shown.
Button& Tab(const W& w, std::string name, Transform* parent, std::string label, GameObject* page, int fontSize) {
  Button& b = w.PillButton(std::move(name), parent, std::move(label), kTabOff, {240, kTabsRow}, fontSize);
  auto* back = b.gameObject().GetComponent<Image>();
  auto* text = b.gameObject().GetComponentInChildren<Text>(true);
  W::Fill(text->gameObject(), 8, 0, 8, 0);
  W::ShrinkToFit(*text, 18);
  auto& look = b.gameObject().AddComponent<TabHighlight>();
  look.Page = page;
  look.Back = back;
  look.Label = text;
  look.BackOn = Palette::SignBlue;
  look.BackOff = kTabOff;
  look.LabelOn = Color::white();
  look.LabelOff = W::kInk;
  return b;
}

// A round button with a sign drawn as text ("−", "+").
Button& SignButton(const W& w, std::string name, Transform* parent, const char* sign, Vector2 pos) {
  Image& disc = w.Picture(std::move(name), parent, HudSprites::kCircle, Palette::SignBlue);
  W::Place(disc.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, pos, {64, 64});
  auto& b = disc.gameObject().AddComponent<Button>();
  b.targetGraphic = &disc;
  Text& t = w.Label("Sign", &disc.transform(), sign, 44, Color::white());
  W::Fill(t.gameObject());
  return b;
}

// ---- Entries ----------------------------------------------------------------

void EntryTexts(const W& w, Transform* card) {
  Text& name = w.Label("ItemName", card, "", 30, W::kInk, TextAnchor::MiddleLeft);
  // The three boxes follow each other downwards: name 142 to 182, price 182 to 218, description
  // 222 to 284 below the card's top. The buttons of EntryControls start at 288, so the description
  // has no room to grow.
  W::Place(name.gameObject(), {0, 1}, {0, 1}, {16, -142}, {kCard.x - 32, 40});
  W::ShrinkToFit(name, 18);
  Text& price = w.Label("Price", card, "", 28, kPriceInk, TextAnchor::MiddleLeft);
  W::Place(price.gameObject(), {0, 1}, {0, 1}, {16, -182}, {kCard.x - 32, 36});
  W::ShrinkToFit(price, 18);
  Text& about = w.Label("ItemDescription", card, "", 22, W::kInkSoft, TextAnchor::UpperLeft);
  W::Place(about.gameObject(), {0, 1}, {0, 1}, {16, -222}, {kCard.x - 32, 62});
  about.horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  about.lineSpacing = 1.15f;
  about.resizeTextForBestFit = true;
  about.resizeTextMinSize = 16;
  about.resizeTextMaxSize = about.fontSize;
}

// The icon sits at its native size scaled by 0.4; the zoom above it makes
// that kIconShown units.
void EntryIcon(const W& w, Transform* card) {
  Image& plate = w.Picture("IconPlate", card, HudSprites::kPanel, kListBack);
  plate.raycastTarget = false;
  W::Place(plate.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {120, 120});
  GameObject& zoom = w.Node("IconZoom", &plate.transform());
  // An icon kSize units wide measures 0.4 * kSize after its own scale; multiplied by 108 / (0.4 *
  // kSize) it comes out at 108, whatever kSize is. That leaves 6 units of the 120 wide plate free
  // on each side. The 0.4 here has to match the scale the icon is given.
  const float scale = kIconShown / (static_cast<float>(IconFactory::kSize) * 0.4f);
  zoom.transform().SetLocalScale({scale, scale, 1});
  Image& icon = w.Picture("ItemImage", &zoom.transform(), "", Color::white());
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  icon.gameObject().AddComponent<HideWithoutSprite>();
  // The size is zero while there is no sprite; the native size and the scale of 0.4 come with the
  // sprite, and the zoom node above takes care of the rest.
  W::Place(icon.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
}

// "Adding": "-", "+", the basket button (child 2) and the quantity. Its pivot
// is its top edge, 310 units above the card's bottom, so that the basket
// button's place, y = -260, is the card's bottom row in both layouts.
void EntryControls(const W& w, Transform* card) {
  GameObject& adding = w.Node("Adding", card);
  auto& r = *adding.GetComponent<engine::ui::RectTransform>();
  // Anchored to the card's bottom edge but with the pivot on top, the node reaches 310 units up,
  // and its children measure down from there. The basket button's centre is 310 - 260 = 50 above
  // the card's bottom and the sign row's 310 - 190 = 120.
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, 310};
  r.sizeDelta = {0, 310};
  Transform* t = &adding.transform();
  // The object's name is a plain ASCII hyphen while the sign shown is the longer minus character,
  // so a search by name has to use the hyphen. The discs reach from 56 to 120 units off the
  // middle, clear of the quantity field, which ends at 50.
  SignButton(w, "-", t, "−", {-88, -190});
  SignButton(w, "+", t, "+", {88, -190});
  Button& basket = w.PillButton("AddToBasket", t, "加入购物车", Palette::SignGreen, {236, 64}, 28);
  W::Place(basket.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -260}, {236, 64});
  auto& field = engine::ui::UiFactory::CreateInputField(w.scene(), "Quantity", t, "0", {}, {100, 60},
                                                        engine::ui::ContentType::IntegerNumber);
  W::Place(field.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -190}, {100, 60});
  // It shows the quantity that "-" and "+" set; typing could pass the limit of twelve.
  field.readOnly = true;
  field.characterLimit = 2;
  if (const engine::Sprite* pill = w.Find(HudSprites::kPill)) {
    auto* back = field.gameObject().GetComponent<Image>();
    back->SetSprite(pill);
    back->type = engine::ui::ImageType::Sliced;
    back->color = kListBack;
  }
  for (Text* label : field.gameObject().GetComponentsInChildren<Text>(true)) {
    label->alignment = TextAnchor::MiddleCenter;
    label->fontSize = 32;
  }
  // An entry starts at one piece; set without notifying, the text raises no change event while the
  // entry is being built.
  field.SetTextWithoutNotify("1");
}

// Makes the pattern for one catalogue entry as a child of content. Hidden, it takes no cell in the
// grid, and a copy made from it has to be switched on.
GameObject& EntryTemplate(const W& w, Transform* content) {
  Image& card = w.Picture("Entry", content, HudSprites::kPanel, Color::white());
  W::Place(card.gameObject(), {0, 1}, {0, 1}, {}, kCard);
  EntryIcon(w, &card.transform());
  EntryTexts(w, &card.transform());
  EntryControls(w, &card.transform());
  card.gameObject().SetActive(false);
  return card.gameObject();
}

// A vertical list whose content flows its cards into columns.
GameObject& CardList(const W& w, std::string name, Transform* parent, Transform*& content) {
  Image& back = w.Picture(std::move(name), parent, HudSprites::kPanel, kListBack);
  W::Fill(back.gameObject());
  Transform* root = &back.transform();
  GameObject& viewport = w.Node("Viewport", root);
  // As far in on the left as the scrollbar takes on the right: the cards sit
  // in the middle of the list.
  W::Fill(viewport, 28, 0, 28, 0);
  viewport.AddComponent<engine::ui::RectMask2D>();
  GameObject& inner = w.Node("Content", &viewport.transform());
  TopBand(inner, 0, 0, 0);
  auto& grid = inner.AddComponent<engine::ui::GridLayoutGroup>();
  // The width decides the columns: n cards need n * 276 + (n - 1) * 16 + 32 units. A 1080 wide
  // window leaves the viewport 1080 - 64 - 48 - 56 = 912, enough for three (892) but not for four
  // (1184).
  grid.cellSize = kCard;
  grid.spacing = {kCardGap, kCardGap};
  grid.padding = {16, 16, 16, 16};
  grid.childAlignment = TextAnchor::UpperCenter;
  inner.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::FitMode::PreferredSize;

  Image& track = w.Picture("Scrollbar Vertical", root, HudSprites::kPill, Color(0, 0, 0, 0.08f));
  auto& tr = *track.gameObject().GetComponent<engine::ui::RectTransform>();
  tr.anchorMin = {1, 0};
  tr.anchorMax = {1, 1};
  tr.pivot = {1, 0.5f};
  // The track takes 8 + 14 = 22 units from the right edge, which stays inside the viewport's inset
  // of 28. The -24 makes it 12 units shorter at both ends.
  tr.anchoredPosition = {-8, 0};
  tr.sizeDelta = {14, -24};
  GameObject& area = w.Node("Sliding Area", &track.transform());
  Image& handle = w.Picture("Handle", &area.transform(), HudSprites::kPill, Color(0, 0, 0, 0.32f));
  W::Fill(handle.gameObject());
  auto& bar = track.gameObject().AddComponent<engine::ui::Scrollbar>();
  bar.handleRect = handle.gameObject().GetComponent<engine::ui::RectTransform>();
  bar.targetGraphic = &handle;
  bar.direction = engine::ui::ScrollbarDirection::BottomToTop;

  auto& scroll = back.gameObject().AddComponent<engine::ui::ScrollRect>();
  scroll.content = inner.GetComponent<engine::ui::RectTransform>();
  scroll.viewport = viewport.GetComponent<engine::ui::RectTransform>();
  scroll.verticalScrollbar = &bar;
  scroll.scrollSensitivity = 60;
  // Handed out through the reference parameter because a caller needs two things: the content to
  // put entries in, and the returned back to show or hide the whole list.
  content = &inner.transform();
  back.gameObject().SetActive(false);
  return back.gameObject();
}

// "LevelLock": a veil over a locked entry, which leaves the item readable,
// with the lock and the level where the hidden controls were.
GameObject& LockTemplate(const W& w, Transform* parent) {
  Image& veil = w.Picture("LevelLock", parent, HudSprites::kPanel, Color(0.10f, 0.11f, 0.14f, 0.55f));
  W::Fill(veil.gameObject());
  Image& band = w.Picture("Band", &veil.transform(), HudSprites::kPanel, Color(0.10f, 0.11f, 0.14f, 0.85f));
  band.raycastTarget = false;
  // The band reaches from 12 to 152 units above the card's bottom. That covers both rows of
  // controls, which lie between 18 and 152, and stops 4 units under the description.
  W::Place(band.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {kCard.x - 24, 140});
  Image& lock = w.Picture("Lock", &band.transform(), "icon_lock", Color::white());
  lock.raycastTarget = false;
  W::Place(lock.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {-66, -46}, {56, 56});
  // The first text: the level.
  Text& level = w.Label("Level", &band.transform(), "级别", 40, Color::white(), TextAnchor::MiddleLeft);
  W::Place(level.gameObject(), {0.5f, 1}, {0, 0.5f}, {-26, -46}, {130, 56});
  W::ShrinkToFit(level, 24);
  Text& hint = w.Label("Hint", &band.transform(), "提升商店级别后解锁", 22, Color(1, 1, 1, 0.85f));
  W::Place(hint.gameObject(), {0.5f, 0}, {0.5f, 0.5f}, {0, 30}, {kCard.x - 40, 36});
  W::ShrinkToFit(hint, 16);
  veil.gameObject().SetActive(false);
  return veil.gameObject();
}

// ---- The basket page --------------------------------------------------------

GameObject& LineTemplate(const W& w, Transform* lines) {
  Image& row = w.Picture("BasketLine", lines, HudSprites::kPanel, Color::white());
  W::Place(row.gameObject(), {0, 1}, {0, 1}, {}, {kBasketWidth - 48, kLine});
  Text& name = w.Label("Name", &row.transform(), "", 28, W::kInk, TextAnchor::MiddleLeft);
  // The 190 on the right clears the price, which takes 160 plus a margin of 24; the 48 on the left
  // clears the dot, which ends at 33.
  W::Fill(name.gameObject(), 48, 0, 190, 0);
  W::ShrinkToFit(name, 18);
  Image& dot = w.Picture("Dot", &row.transform(), HudSprites::kCircle, Palette::SignGreen);
  dot.raycastTarget = false;
  W::Place(dot.gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {26, 0}, {14, 14});
  Text& price = w.Label("Price", &row.transform(), "", 28, kPriceInk, TextAnchor::MiddleRight);
  W::Place(price.gameObject(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {160, kLine});
  W::ShrinkToFit(price, 18);
  row.gameObject().SetActive(false);
  return row.gameObject();
}

// Builds the notice for an empty basket and, over it, the stack of lines. Both use the same inset
// and top, and the notice is one line high, so nothing has to hide it: the first visible line
// covers it, and it shows again when the last line goes.
void BasketLines(const W& w, Transform* page, ComputerScreenRefs& out) {
  constexpr float top = 92;
  // Under the first line's place: the first line covers it.
  Image& empty = w.Picture("EmptyBasket", page, HudSprites::kPanel, Color(0, 0, 0, 0.05f));
  empty.raycastTarget = false;
  TopBand(empty.gameObject(), 24, top, kLine);
  Text& hint = w.Label("Text", &empty.transform(), "购物车还是空的，点商品上的 加入购物车", 24, W::kInkSoft);
  W::Fill(hint.gameObject(), 16, 0, 16, 0);
  W::ShrinkToFit(hint, 16);

  GameObject& lines = w.Node("BasketLines", page);
  // Five lines and four gaps: 5 * 64 + 4 * 8 = 352, ending 444 below the page's top. Five is also
  // the number of goods named in the Limits text, and the lines do not scroll, so a higher limit
  // needs another layout here.
  TopBand(lines, 24, top, 5 * kLine + 4 * 8);
  auto& stack = lines.AddComponent<engine::ui::VerticalLayoutGroup>();
  stack.spacing = 8;
  stack.childControlWidth = true;
  stack.childForceExpandWidth = true;
  stack.childControlHeight = false;
  stack.childForceExpandHeight = false;
  out.BasketSall = &LineTemplate(w, &lines.transform());
}

// Measures from the page's bottom: buttons 24 to 108, total 126 to 186, limits 196 to 232. With
// the lines ending 444 from the top, the page needs 676 units; a window 1080 high gives it 698.
void BasketFooter(const W& w, Transform* page, ComputerScreenRefs& out) {
  Text& limits = w.Label("Limits", page, "每单最多5件商品，每件最多12个", 24, W::kInkSoft);
  W::Place(limits.gameObject(), {0.5f, 0}, {0.5f, 0.5f}, {0, 214}, {kBasketWidth - 48, 36});
  W::ShrinkToFit(limits, 16);
  Text& label = w.Label("TotalLabel", page, "合计", 32, W::kInk, TextAnchor::MiddleLeft);
  W::Place(label.gameObject(), {0, 0}, {0, 0.5f}, {32, 156}, {120, 56});
  // The dollar sign gets its colour from rich text markup inside the string, so code that sets the
  // total has to write the markup again to keep the colour.
  out.TotalPrice = &w.Label("TotalPrice", page, "0<color=#14EE00>$</color>", 44, W::kInk, TextAnchor::MiddleRight);
  W::Place(out.TotalPrice->gameObject(), {1, 0}, {1, 0.5f}, {-32, 156}, {420, 60});
  W::ShrinkToFit(*out.TotalPrice, 24);
  out.ClearBasket = &w.PillButton("ClearBasket", page, "清空", kGray, {220, 84});
  W::Place(out.ClearBasket->gameObject(), {0, 0}, {0, 0.5f}, {32, 66}, {220, 84});
  out.OrderBtn = &w.PillButton("OrderBtn", page, "订购", Palette::SignGreen, {320, 84}, 36);
  W::Place(out.OrderBtn->gameObject(), {1, 0}, {1, 0.5f}, {-32, 66}, {320, 84});
  w.KeyHint(*out.OrderBtn, Key::Enter, "Enter", {10, -2});
  out.ClearBasket->gameObject().SetActive(false);
  out.OrderBtn->gameObject().SetActive(false);
}

// A drawer over the right of the lists, between the category tabs and the
// bottom bar; an outline keeps it apart from the cards under it.
void BuildBasket(const W& w, Transform* shop, ComputerScreenRefs& out) {
  Image& edge = w.Picture("PanelBasket", shop, HudSprites::kPanel, Color(0, 0, 0, 0.22f));
  auto& r = *edge.gameObject().GetComponent<engine::ui::RectTransform>();
  r.anchorMin = {1, 0};
  r.anchorMax = {1, 1};
  r.pivot = {1, 0.5f};
  constexpr float top = kTabsRow + 16, bottom = kBottomBar + 8;
  // With stretched anchors and a centred pivot, uneven margins turn into a smaller height plus a
  // shift. Here top is 76 + 16 = 92 and bottom 100 + 8 = 108: the height shrinks by 200 and the
  // centre moves up by (108 - 92) / 2 = 8, so the lower edge ends 108 above the page's bottom and
  // the upper edge 92 below its top.
  r.anchoredPosition = {-16, (bottom - top) * 0.5f};
  r.sizeDelta = {kBasketWidth, -(top + bottom)};
  Image& inner = w.Picture("Inner", &edge.transform(), HudSprites::kPanel, Color(0.97f, 0.96f, 0.93f, 1));
  // The 3 units left free around Inner are the outline: the darker picture behind it shows there.
  W::Fill(inner.gameObject(), 3, 3, 3, 3);
  Transform* page = &inner.transform();
  Text& title = w.Label("BasketTitle", page, "购物车", 40, W::kInk, TextAnchor::MiddleLeft);
  W::Place(title.gameObject(), {0, 1}, {0, 0.5f}, {32, -48}, {300, 60});
  out.BasketClose = &w.CloseButton("BasketClose", page, 60);
  W::Place(out.BasketClose->gameObject(), {1, 1}, {0.5f, 0.5f}, {-50, -48}, {60, 60});
  w.KeyHint(*out.BasketClose, Key::Escape, "", {});  // an "X" needs no hint
  BasketLines(w, page, out);
  BasketFooter(w, page, out);
  edge.gameObject().SetActive(false);
  out.PanelBasket = &edge.gameObject();
}

Button& BasketButton(const W& w, Transform* shop, ComputerScreenRefs& out) {
  Image& back = w.Picture("BasketToggle", shop, HudSprites::kPill, Palette::SignBlue);
  // The button belongs to the shop page but stands in the bottom bar's strip: the page reaches
  // down to the card's bottom, and 100 * 0.5 is the middle of the bar. It goes away with the shop
  // page, while the cash line stays.
  W::Place(back.gameObject(), {1, 0}, {1, 0.5f}, {-32, kBottomBar * 0.5f}, {260, 72});
  auto& b = back.gameObject().AddComponent<Button>();
  b.targetGraphic = &back;
  Image& cart = w.Picture("Icon", &back.transform(), w.Icon("shop"), Color::white());
  cart.raycastTarget = false;
  W::Place(cart.gameObject(), {0, 0.5f}, {0, 0.5f}, {26, 0}, {44, 44});
  Text& label = w.Label("Text", &back.transform(), "购物车", 32, Color::white(), TextAnchor::MiddleLeft);
  W::Fill(label.gameObject(), 84, 0, 40, 0);
  Image& badge = w.Picture("Badge", &back.transform(), HudSprites::kCircle, Palette::SignRed);
  badge.raycastTarget = false;
  W::Place(badge.gameObject(), {1, 1}, {0.5f, 0.5f}, {-18, -8}, {48, 48});
  out.TotalItems = &w.Label("TotalItems", &badge.transform(), "0", 26, Color::white());
  W::Fill(out.TotalItems->gameObject());
  return b;
}

// ---- Pages ------------------------------------------------------------------

void BuildShopPage(const W& w, Transform* card, ComputerScreenRefs& out) {
  GameObject& shop = w.Node("PanelShop", card);
  W::Fill(shop, 0, 0, 0, kHeader);
  Transform* t = &shop.transform();
  GameObject& tabs = w.Node("CategoryTabs", t);
  TopBand(tabs, kMargin, 0, kTabsRow);
  auto& row = tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childControlWidth = row.childControlHeight = true;
  row.childForceExpandWidth = row.childForceExpandHeight = true;
  out.CategoryTabs = &tabs.transform();
  GameObject& lists = w.Node("CategoryLists", t);
  // The insets at top and bottom are the 92 and 108 that BuildBasket uses, so the drawer lines up
  // with the lists; change them together.
  W::Fill(lists, 24, kBottomBar + 8, 24, kTabsRow + 16);
  out.CategoryLists = &lists.transform();
  out.BasketToggle = &BasketButton(w, t, out);
  // Later siblings are drawn on top, so the drawer has to be created after the lists it covers.
  BuildBasket(w, t, out);
  out.LockPanel = &LockTemplate(w, t);
  out.PanelShop = &shop;
}

// ---- The customise page -----------------------------------------------------

// Four to a row on a landscape window, two on a portrait one.
constexpr Vector2 kCustomizeCard{420, 600};
constexpr float kPictureHeight = 170;

// A plain rectangle of the card's picture, in the picture's own units.
void Block(const W& w, Transform* picture, Vector2 pos, Vector2 size, Color c) {
  Image& block = w.Picture("Block", picture, HudSprites::kPanel, c);
  block.raycastTarget = false;
  W::Place(block.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// A floor plan: the shop with the new room on one side, or three dabs of paint.
void CardPicture(const W& w, Transform* card, CustomizeCardLook::Picture picture) {
  Image& plate = w.Picture("Picture", card, HudSprites::kPanel, kListBack);
  plate.raycastTarget = false;
  W::Place(plate.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {kCustomizeCard.x - 40, kPictureHeight});
  Transform* t = &plate.transform();
  if (picture == CustomizeCardLook::Picture::Colours) {
    const Color paints[] = {Color(0.86f, 0.22f, 0.20f, 1), Color(0.24f, 0.68f, 0.35f, 1),
                            Color(0.24f, 0.45f, 0.80f, 1)};
    for (int i = 0; i < 3; ++i) {
      Image& dab = w.Picture("Paint", t, HudSprites::kCircle, paints[i]);
      dab.raycastTarget = false;
      W::Place(dab.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 96, 0}, {84, 84});
    }
    return;
  }
  if (picture == CustomizeCardLook::Picture::Worker) {
    // A figure in the employees' uniform, a box in its arms.
    Image& head = w.Picture("Head", t, HudSprites::kCircle, Color::Hex(0xE8B995));
    head.raycastTarget = false;
    W::Place(head.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 46}, {56, 56});
    // The body spans -70 to 14 around the picture's centre, just under the head, which starts at
    // 18. The box, -57 to -11, is created after the body so that it lies in front of it.
    Block(w, t, {0, -28}, {96, 84}, Palette::Uniform);
    Block(w, t, {0, -34}, {70, 46}, Color::Hex(0xC89A63));
    return;
  }
  // RoomRight gives 1 and another picture that gets this far -1, which mirrors the plan. With the
  // room on the right, the shop block spans -115 to 55 and the new room 65 to 131, so 10 units
  // show between them.
  const float side = picture == CustomizeCardLook::Picture::RoomRight ? 1.0f : -1.0f;
  Block(w, t, {-side * 30, 0}, {170, 120}, kGray);
  Block(w, t, {side * 98, 0}, {66, 120}, Palette::SignGreen);
  Text& plus = w.Label("Plus", t, "+", 48, Color::white());
  W::Place(plus.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {side * 98, 2}, {66, 66});
}

// Title, description and price follow downwards from the picture, whose lower edge is at 190: 212
// to 264, 276 to 396 and 404 to 460. The foot starts at 600 - 28 - 84 = 488.
void CardTexts(const W& w, Transform* card, const CustomizeCardLook& look) {
  const float width = kCustomizeCard.x - 48;
  Text& title = w.Label("Title", card, look.title, 36, W::kInk, TextAnchor::MiddleLeft);
  W::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -212}, {width, 52});
  W::ShrinkToFit(title, 20);
  Text& about = w.Label("About", card, look.about, 26, W::kInkSoft, TextAnchor::UpperLeft);
  W::Place(about.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -276}, {width, 120});
  W::Paragraph(about, 18);
  Text& price = w.Label("Price", card, look.price, 40, kPriceInk, TextAnchor::MiddleLeft);
  W::Place(price.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -404}, {width, 56});
  W::ShrinkToFit(price, 22);
}

// The buy and apply buttons share the card's foot, where the lock note
// stands while the card is locked.
void CardFoot(const W& w, Transform* card, const CustomizeCardLook& look, CustomizeCard& out) {
  constexpr Vector2 size{kCustomizeCard.x - 80, 84};
  out.buy = &w.PillButton("BtnShop", card, "购买", Palette::SignGreen, size, 34);
  out.apply = &w.PillButton("BtnDone", card, look.applyLabel, Palette::SignBlue, size, 34);
  for (Button* b : {out.buy, out.apply}) {
    // Both buttons get the same place, so at most one of them may be shown. They start hidden and
    // the lock note does not: a new card looks locked until the note is switched off and a button
    // on.
    W::Place(b->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 28}, size);
    W::ShrinkToFit(*b->gameObject().GetComponentInChildren<Text>(true), 20);
    b->gameObject().SetActive(false);
  }
  Image& note = w.Picture("LockNote", card, HudSprites::kPill, Color(0.10f, 0.11f, 0.14f, 0.85f));
  note.raycastTarget = false;
  W::Place(note.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 28}, size);
  Image& lock = w.Picture("Lock", &note.transform(), "icon_lock", Color::white());
  lock.raycastTarget = false;
  W::Place(lock.gameObject(), {0, 0.5f}, {0, 0.5f}, {28, 0}, {48, 48});
  Text& text = w.Label("Text", &note.transform(), look.lockText, 30, Color::white(), TextAnchor::MiddleLeft);
  W::Fill(text.gameObject(), 92, 0, 24, 0);
  W::ShrinkToFit(text, 18);
  out.lockNote = &note.gameObject();
}

// A hint over the cards, which flow into as many columns as the page holds.
void BuildCustomizePage(const W& w, Transform* card, ComputerScreenRefs& out) {
  GameObject& page = w.Node("PanelCustomize", card);
  W::Fill(page, 24, kBottomBar + 8, 24, kHeader);
  Transform* t = &page.transform();
  Image& back = w.Picture("Back", t, HudSprites::kPanel, kListBack);
  back.raycastTarget = false;
  W::Fill(back.gameObject());
  Text& hint = w.Label("CustomizeHint", t, "扩建新的房间，给店铺换个颜色，或雇一名理货员；商店级别越高，可选越多", 28,
                       W::kInkSoft);
  TopBand(hint.gameObject(), 24, 12, 48);
  W::ShrinkToFit(hint, 18);
  GameObject& cards = w.Node("CustomizeCards", t);
  W::Fill(cards, 0, 0, 0, 64);
  auto& grid = cards.AddComponent<engine::ui::GridLayoutGroup>();
  // In a 1920 wide window the page is 1808 units wide and four cards take 4 * 420 + 3 * 24 + 32 =
  // 1784; in a 1080 wide one, 968 units hold two (896). The grid has no scroll view, so the rows
  // have to fit the page: one row takes 600 + 8 + 16 = 624 of the 732 units in a window 1080 high.
  grid.cellSize = kCustomizeCard;
  grid.spacing = {24, 24};
  grid.padding = {16, 16, 8, 16};
  grid.childAlignment = TextAnchor::UpperCenter;
  page.SetActive(false);
  out.PanelCustomize = &page;
  out.CustomizeList = &cards.transform();
}

// Has to run after BuildShopPage and BuildCustomizePage, which set the PanelShop and
// PanelCustomize that the tabs store. AddPage later puts further tabs into out.Header, next to
// these two.
void BuildHeader(const W& w, Transform* card, ComputerScreenRefs& out) {
  GameObject& header = w.Node("Header", card);
  TopBand(header, kMargin, 0, kHeader);
  out.ShopPage = &Tab(w, "ShopPage", &header.transform(), "订购商品", out.PanelShop, 32);
  W::Place(out.ShopPage->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, kPageTab);
  out.CustomizePage = &Tab(w, "CustomizePage", &header.transform(), "店铺装饰", out.PanelCustomize, 32);
  W::Place(out.CustomizePage->gameObject(), {0, 0.5f}, {0, 0.5f}, {kPageTab.x + kPageTabGap, 0}, kPageTab);
  out.Header = &header.transform();
}

// The left part is laid out by hand: cash from 32 to 432, the offer from 452 to 752. The right end
// stays free for the shop page's basket button.
void BuildBottomBar(const W& w, Transform* card, ComputerScreenRefs& out) {
  GameObject& bar = w.Node("BottomBar", card);
  auto& r = *bar.GetComponent<engine::ui::RectTransform>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.anchoredPosition = {};
  r.sizeDelta = {0, kBottomBar};
  Transform* t = &bar.transform();
  out.PriceCash = &w.Label("PriceCash", t, "店铺余额: $0.00", 34, W::kInk, TextAnchor::MiddleLeft);
  W::Place(out.PriceCash->gameObject(), {0, 0.5f}, {0, 0.5f}, {kMargin, 0}, {400, 60});
  W::ShrinkToFit(*out.PriceCash, 20);
  Button& offer = w.PillButton("RewardHelper", t, "观看视频 +$200", Palette::SignYellow, {300, 72}, 28);
  W::Place(offer.gameObject(), {0, 0.5f}, {0, 0.5f}, {kMargin + 420, 0}, {300, 72});
  offer.gameObject().GetComponentInChildren<Text>(true)->color = W::kInk;
  offer.gameObject().SetActive(false);
  out.RewardHelper = &offer;
}

}  // namespace

// Creates the dialog, stretches its card over the window less the margin, and fills it in a fixed
// order: pages, then the header whose tabs point at them, then the bar and the close button. The
// caller keeps out for the Add calls; its pointers refer to objects under root.
ComputerDialog ComputerScreen::Build(const W& w, Transform* root, ComputerScreenRefs& out) {
  GameObject& panel = w.Dialog("PanelComputer", root, "", {1000, 660});
  Transform* card = panel.transform().GetChild(0);
  W::Fill(card->gameObject(), kMargin, kMargin, kMargin, kMargin);
  card->GetChild(0)->gameObject().SetActive(false);  // the page tabs are the title
  // Hierarchy order: the basket's close comes before the screen's, so Esc
  // closes the basket page first.
  out.Card = card;
  BuildShopPage(w, card, out);
  BuildCustomizePage(w, card, out);
  BuildHeader(w, card, out);
  BuildBottomBar(w, card, out);
  Button& close = w.CloseButton("TurnOff", card, 80);
  W::Place(close.gameObject(), {1, 1}, {0.5f, 0.5f}, {-64, -kHeader * 0.5f}, {80, 80});
  w.KeyHint(close, Key::Escape, "Esc", {14, -4});
  // Needs the KeyShortcut to be on the button already, so it stays after KeyHint. It sets the
  // controller's back key beside Escape.
  close.gameObject().GetComponent<KeyShortcut>()->padKey = Key::PadBack;
  return {&panel, &close};
}

// Adds a hidden list, with the entry template in its content, and a tab that points at it. The
// index goes into the object names and nowhere else: the tabs stand in the order of the calls, and
// a repeated index gives two categories the same names.
ComputerCategory ComputerScreen::AddCategory(const W& w, const ComputerScreenRefs& screen, int index,
                                             const std::string& title) {
  const std::string n = std::to_string(index);
  ComputerCategory c;
  c.list = &CardList(w, "List" + n, screen.CategoryLists, c.content);
  EntryTemplate(w, c.content);
  GameObject& slot = w.Node("CategorySlot" + n, screen.CategoryTabs);
  // Each tab as wide as its title needs (and an equal share of the rest), so
  // a long title keeps the font of the others on a narrow screen.
  slot.AddComponent<engine::ui::LayoutElement>().flexibleWidth =
      1.5f + static_cast<float>(engine::ui::Utf8::Length(title));
  c.button = &Tab(w, "Category" + n, &slot.transform(), title, c.list, 30);
  W::Fill(c.button->gameObject());
  return c;
}

// Cards join the grid in the order of the calls. Unlike an entry template, the card is visible at
// once, with its lock note showing, and the returned pointers let the caller change that.
CustomizeCard ComputerScreen::AddCustomizeCard(const W& w, const ComputerScreenRefs& screen,
                                               const CustomizeCardLook& look) {
  CustomizeCard c;
  Image& card = w.Picture(look.name, screen.CustomizeList, HudSprites::kPanel, Color::white());
  W::Place(card.gameObject(), {0, 1}, {0, 1}, {}, kCustomizeCard);
  CardPicture(w, &card.transform(), look.picture);
  CardTexts(w, &card.transform(), look);
  CardFoot(w, &card.transform(), look, c);
  c.card = &card.gameObject();
  return c;
}

// The index is the tab's place in the header, where 0 and 1 are taken by the shop and customise
// tabs: 2 puts a tab at 444 and 3 at 666, ending at 876. The page is appended to the card after
// TurnOff, so by the order explained in Build an Escape shortcut inside it would come after the
// screen's own.
ComputerPage ComputerScreen::AddPage(const W& w, const ComputerScreenRefs& screen, int index, const std::string& name,
                                     const std::string& tabName, const std::string& title) {
  ComputerPage p;
  p.page = &w.Node(name, screen.Card);
  W::Fill(*p.page, 24, kBottomBar + 8, 24, kHeader);
  Image& back = w.Picture("Back", &p.page->transform(), HudSprites::kPanel, kListBack);
  back.raycastTarget = false;
  W::Fill(back.gameObject());
  p.page->SetActive(false);
  p.tab = &Tab(w, tabName, screen.Header, title, p.page, 32);
  W::Place(p.tab->gameObject(), {0, 0.5f}, {0, 0.5f}, {static_cast<float>(index) * (kPageTab.x + kPageTabGap), 0},
           kPageTab);
  return p;
}

// Draws the picture in two passes on 64 x 64 canvases: the translucent fill becomes the image,
// then the opaque rim is painted onto it. Both are white, so a tint shows in its own colour.
void ComputerScreen::RegisterSprites(engine::SpriteLibrary& library) {
  // A see-through card with a white rim, which the entry's colour tints.
  IconCanvas fill(64);
  fill.Add(IconCanvas::RoundRect({0.5f, 0.5f}, {63.5f, 63.5f}, 22));
  auto image = fill.ToImage(Color(1, 1, 1, 0.45f));
  IconCanvas rim(64);
  rim.Add(IconCanvas::RoundRect({0.5f, 0.5f}, {63.5f, 63.5f}, 22));
  // The hole lies 4 units inside the outer shape and its radius is 4 smaller, 18 against 22, so
  // the rim keeps its width round the corners.
  rim.Cut(IconCanvas::RoundRect({4.5f, 4.5f}, {59.5f, 59.5f}, 18));
  rim.PaintOnto(*image, Color::white());
  engine::Sprite s;
  s.name = kLockedEntry;
  s.pixels = engine::Rect(0, 0, 64, 64);
  s.image = std::move(image);
  // The corner curve ends 22.5 pixels in, so a border of 24 keeps it inside the unstretched
  // corners; the 64 - 48 = 16 pixels in the middle do the stretching.
  s.border = 24;
  library.Add(std::move(s));
}

}  // namespace game
