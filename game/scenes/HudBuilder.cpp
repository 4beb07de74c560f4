/*
 * Builds the in-game overlay as a tree of UI objects under one canvas and hands back pointers into
 * it. BuildHud makes the canvas, then runs the panel builders one after another; they share a
 * widget helper, a parent to hang on and, as a rule, the HudRefs being filled. Later builders read
 * what earlier ones stored there, so the call order settles both what draws on top and what data
 * is ready. Plain opening and closing is wired on the spot through HudPanel listeners, while
 * buttons with effects in the game leave as references for others to bind.
 */
#include "game/scenes/HudBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/art/Palette.h"
#include "game/core/KeyShortcut.h"
#include "game/core/LoginPanel.h"
#include "game/core/ModalPanel.h"
#include "game/scenes/hud/HideWithoutSprite.h"
#include "game/scenes/hud/HudPanel.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/scenes/hud/NextUnlockText.h"
#include "game/scenes/hud/SettingsPanel.h"
#include "game/scenes/hud/ToastLane.h"
#include "game/scenes/hud/TutorialPages.h"
#include "game/scenes/hud/TutorialText.h"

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
using engine::ui::UiFactory;
using W = HudWidgets;

namespace {

// Canvas units of the 1920x1080 reference.
constexpr float kMargin = 24;
// Tile side and gap also fix the size of the button holder: four columns take 4 * 112 + 3 * 12 =
// 484 units and two rows 2 * 112 + 12 = 236. BuildNextUnlock derives its offset from the same two
// values, so both move together when they change.
constexpr float kTile = 112;
constexpr float kTileGap = 12;
// Has to stay smaller than kSlot in both directions: in a 170 x 190 slot a disc of 136 leaves 34
// units between neighbours and 54 of height, which the label pill shares with a 4 unit gap at the
// top.
constexpr float kDisc = 136;
constexpr Vector2 kSlot{170, 190};  // one context button with its label

// Rounded like the rest of the dialog.
void StyleField(const W& w, engine::ui::InputField& field) {
  // The field's own object must carry an Image, since the result is used without a check. The
  // sprite is optional: when the pill is not found the background keeps its shape and only takes
  // the tint.
  auto* back = field.gameObject().GetComponent<Image>();
  if (const engine::Sprite* pill = w.Find(HudSprites::kPill)) {
    back->SetSprite(pill);
    back->type = engine::ui::ImageType::Sliced;
  }
  back->color = Color(0.93f, 0.91f, 0.87f, 1);
}

// The listener keeps the address of the panel's HudPanel, so the panel has to live as long as the
// button can be clicked. It may be combined with other listeners on the same button, as
// Tutorial1Next does with a hide and a show.
void HideOnClick(Button& b, GameObject& panel) {
  b.onClick.AddPersistentListener(&HudPanel::Of(panel), &HudPanel::Hide);
}
void ShowOnClick(Button& b, GameObject& panel) {
  b.onClick.AddPersistentListener(&HudPanel::Of(panel), &HudPanel::Show);
}

// Relies on the card being the first child of a dialog. Content is hung on the card and not on the
// dialog object, so a node inserted before it would silently receive the labels and buttons of all
// the dialogs built here.
Transform* FrameOf(GameObject& dialog) { return dialog.transform().GetChild(0); }

// ---- The player's layer ---------------------------------------------------

void BuildStoreInfo(const W& w, Transform* layer, HudRefs& r) {
  // Place takes the anchor, the pivot, the offset and the size, with y pointing up. Here anchor
  // and pivot are both the top left corner {0, 1}, so an offset of {24, -24} moves the box right
  // and down into the screen.
  Image& info = w.Picture("StoreInfo", layer, HudSprites::kPanel, W::kGlass);
  info.raycastTarget = false;
  W::Place(info.gameObject(), {0, 1}, {0, 1}, {kMargin, -kMargin}, {470, 200});
  Transform* box = &info.transform();

  // The name row is tappable (renaming the store is bound to it).
  Image& nameHit = w.Picture("NameStoreBtn", box, "", Color(1, 1, 1, 0));
  // The picture is fully transparent and only serves as the area that takes the tap, which is why
  // its raycastTarget is not switched off like that of the decorations around it.
  W::Place(nameHit.gameObject(), {0, 1}, {0, 1}, {14, -12}, {442, 62});
  r.NameStoreBtn = &nameHit.gameObject().AddComponent<Button>();
  r.NameStoreBtn->targetGraphic = &nameHit;
  r.NameStore = &w.Label("NameStore", &nameHit.transform(), "超市", 40, Color::white(), TextAnchor::MiddleLeft);
  // The name ends at 10 + 376 = 386 of the 442 unit row and the pencil begins at 442 - 8 - 34 =
  // 400, so a long name has to shrink within its own box and cannot run under the icon.
  W::Place(r.NameStore->gameObject(), {0, 0.5f}, {0, 0.5f}, {10, 0}, {376, 62});
  W::ShrinkToFit(*r.NameStore, 20);
  Image& pencil = w.Picture("Pencil", &nameHit.transform(), w.Icon("pencil"), Color(1, 1, 1, 0.7f));
  pencil.raycastTarget = false;
  W::Place(pencil.gameObject(), {1, 0.5f}, {1, 0.5f}, {-8, 0}, {34, 34});

  Image& coin = w.Picture("CashIcon", box, HudSprites::kCircle, Palette::SignGreen);
  coin.raycastTarget = false;
  W::Place(coin.gameObject(), {0, 1}, {0, 1}, {24, -84}, {54, 54});
  Text& dollar = w.Label("Dollar", &coin.transform(), "$", 36, Color::white());
  W::Fill(dollar.gameObject());
  r.CashValue = &w.Label("CashValue", box, "0.00$", 42, Color(0.56f, 0.93f, 0.62f, 1), TextAnchor::MiddleLeft);
  W::Place(r.CashValue->gameObject(), {0, 1}, {0, 1}, {92, -80}, {360, 62});
  W::ShrinkToFit(*r.CashValue, 20);

  r.StoreLevel = &w.Label("StoreLevel", box, "商店级别1", 28, Color::white(), TextAnchor::MiddleLeft);
  W::Place(r.StoreLevel->gameObject(), {0, 1}, {0, 1}, {24, -148}, {184, 40});
  W::ShrinkToFit(*r.StoreLevel, 16);
  Image& bar = w.Picture("LevelBar", box, HudSprites::kBar, Color(1, 1, 1, 0.2f));
  bar.raycastTarget = false;
  // Starts 8 units after the level label, which ends at 24 + 184 = 208, and ends at 216 + 232 =
  // 448, inside the 470 unit box. Widening the label means moving the bar.
  W::Place(bar.gameObject(), {0, 1}, {0, 1}, {216, -156}, {232, 24});
  r.LevelValueFill = &w.Picture("LevelValueFill", &bar.transform(), "", Palette::SignYellow);
  r.LevelValueFill->raycastTarget = false;
  // Progress is shown by cutting the picture, not by resizing it: fillAmount runs from 0 to 1 over
  // the inner width. The bar is 232 wide with 6 units of inset on each side, so 0.5 shows 110 of
  // 220 units. It starts empty until the level is known.
  r.LevelValueFill->type = engine::ui::ImageType::Filled;
  r.LevelValueFill->fillMethod = engine::ui::FillMethod::Horizontal;
  r.LevelValueFill->fillOrigin = 0;
  r.LevelValueFill->fillAmount = 0;
  W::Fill(r.LevelValueFill->gameObject(), 6, 6, 6, 6);
}

// Lays the tiles out from a table instead of a layout group, so each button's place is fixed by
// its col and row. Row 0 is the top row here, and its first column stays empty.
void BuildFixedButtons(const W& w, Transform* layer, HudRefs& r) {
  GameObject& holder = w.Node("TopButtons", layer);
  W::Place(holder, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {4 * kTile + 3 * kTileGap, 2 * kTile + kTileGap});
  struct Entry {
    Button** out;
    const char* name;
    const char* label;
    const char* icon;
    int col, row;
  };
  // Each entry carries the address of the HudRefs field that receives the finished button. Those
  // addresses are used only in the loop below, while r is still alive.
  const Entry entries[] = {
      {&r.SoundBtn, "SoundBtn", "音乐", "music", 1, 0},
      {&r.TutorialBtn, "TutorialBtn", "教程", "tutorial", 2, 0},
      {&r.SettingBtn, "SettingBtn", "设置", "settings", 3, 0},
      {&r.Shop, "Shop", "商店", "shop", 0, 1},
      {&r.Customization, "Customization", "装饰", "customize", 1, 1},
      {&r.ActiveEraser, "ActiveEraser", "橡皮擦", "eraser", 2, 1},
      {&r.EmptyHand, "EmptyHand", "空手", "hand", 3, 1},
  };
  for (const Entry& s : entries) {
    Button& b = w.TileButton(s.name, &holder.transform(), s.label, s.icon, kTile);
    // Offsets count from the holder's top left corner, hence the negative y. The tile at col 3,
    // row 1 lands at x = 3 * 124 = 372 and y = -124, and its right edge at 372 + 112 = 484 meets
    // the holder's edge exactly.
    W::Place(b.gameObject(), {0, 1}, {0, 1},
             {static_cast<float>(s.col) * (kTile + kTileGap), -static_cast<float>(s.row) * (kTile + kTileGap)},
             {kTile, kTile});
    *s.out = &b;
  }
}

void BuildJoystick(const W& w, Transform* layer, HudRefs& r) {
  GameObject& panel = w.Node("PanelJoystick", layer);
  // The 340 units of height hold the 280 unit stick at the bottom and the 40 unit hint at the top,
  // with 20 units between them.
  W::Place(panel, {0, 0}, {0, 0}, {40, 40}, {300, 340});
  r.PanelJoystick = &panel;
  // On a glass pill: white text alone vanishes against the light walls.
  Image& hintBack = w.Picture("Hint", &panel.transform(), HudSprites::kPill, W::kGlass);
  hintBack.raycastTarget = false;
  W::Place(hintBack.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {180, 40});
  Text& hint = w.Label("Text", &hintBack.transform(), "WASD 移动", 24, Color::white());
  W::Fill(hint.gameObject(), 8, 0, 8, 0);
  r.Joystick = &UiFactory::CreateJoystick(w.scene(), "Joystick", &panel.transform(), {}, 280);
  GameObject& stick = r.Joystick->gameObject();
  W::Place(stick, {0.5f, 0}, {0.5f, 0}, {0, 0}, {280, 280});
  // Restyling is optional. Without the disc sprite the stick and its knob keep the look the
  // factory gave them. The knob is looked up by the child name "Handle", so a different name there
  // would leave it unstyled without any error.
  if (const engine::Sprite* disc = w.Find(HudSprites::kCircle)) {
    auto* back = stick.GetComponent<Image>();
    back->SetSprite(disc);
    back->color = Color(0.07f, 0.08f, 0.10f, 0.35f);
    if (Transform* knob = stick.transform().Find("Handle")) {
      auto* img = knob->gameObject().GetComponent<Image>();
      img->SetSprite(disc);
      img->color = Color(1, 1, 1, 0.85f);
    }
  }
  Image& ring = w.Picture("Ring", &stick.transform(), HudSprites::kRing, Color(1, 1, 1, 0.55f));
  // The ring covers the whole stick, so it must let the pointer through or it would take the drags
  // meant for the stick.
  ring.raycastTarget = false;
  W::Fill(ring.gameObject());
  ring.transform().SetAsFirstSibling();  // under the knob
}

// Places the action buttons on a grid of fixed slots in the bottom right corner. Since each has
// its own slot, showing or hiding one does not shift the others, and a button is found in the same
// spot each time it is offered.
void BuildContextButtons(const W& w, Transform* layer, HudRefs& r) {
  GameObject& panel = w.Node("PanelController", layer);
  r.PanelController = &panel;
  GameObject& grid = w.Node("ContextButtons", &panel.transform());
  W::Place(grid, {1, 0}, {1, 0}, {-kMargin, kMargin}, {3 * kSlot.x, 4 * kSlot.y});
  struct Entry {
    Button** out;
    const char* name;
    const char* label;
    const char* icon;
    Color color;
    Key key;
    const char* keyLabel;
    int col, row;  // row 0 at the bottom
    // Stays Unknown for entries that name no pad key, such as PlaceBtn or MoveBtn. It has to be
    // the last member, so that those entries can leave it out of their initializer.
    Key padKey = Key::Unknown;
  };
  const Color slate = Color::Hex(0x5A6B7D), orange = Color::Hex(0xE0883A), purple = Color::Hex(0x7A62D8),
              teal = Color::Hex(0x2A9D8F), amber = Color::Hex(0xE3A030), gray = Color::Hex(0x5E646B);
  // Two entries must not share a col and row if they can be offered together, since nothing here
  // resolves an overlap. A col of -1 is legal: LeaveCash is centred at x = -0.5 * 170 = -85,
  // outside the grid's left edge.
  const Entry entries[] = {
      {&r.DropBtn, "DropBtn", "放下", "drop", orange, Key::G, "G", 0, 0, Key::PadB},
      {&r.PickUp, "PickUp", "拿起", "pickup", Palette::SignGreen, Key::Q, "Q", 1, 0, Key::PadX},
      {&r.BtnInteract, "BtnInteract", "互动", "interact", Palette::SignBlue, Key::E, "E", 2, 0, Key::PadA},
      {&r.DataPrompt, "DataPrompt", "信息", "info", slate, Key::I, "I", 0, 1},
      {&r.FillShelfBtn, "FillShelfBtn", "上架", "fill", amber, Key::F, "F", 1, 1, Key::PadY},
      {&r.UnpackItem, "UnpackItem", "拆箱", "unpack", Palette::Wood, Key::U, "U", 2, 1},
      {&r.RotateLeft, "RotateLeft", "左转", "rotate_left", purple, Key::R, "R", 0, 2, Key::PadLeftShoulder},
      {&r.PlaceBtn, "PlaceBtn", "放置", "place", Palette::SignGreen, Key::Space, "Space", 1, 2},
      {&r.RotateRight, "RotateRight", "右转", "rotate_right", purple, Key::T, "T", 2, 2, Key::PadRightShoulder},
      // Left of the bottom row, low on a tall screen too: at the counter the
      // view over the belt stays clear.
      {&r.LeaveCash, "LeaveCash", "离开收银台", "leave", gray, Key::Escape, "Esc", -1, 0, Key::PadBack},
      {&r.ChangePriceBtn, "ChangePriceBtn", "改价", "price", Palette::SignRed, Key::P, "P", 1, 3},
      {&r.MoveBtn, "MoveBtn", "移动", "move", teal, Key::M, "M", 2, 3},
  };
  for (const Entry& s : entries) {
    Button& b = w.RoundButton(s.name, &grid.transform(), s.label, s.icon, s.color, s.key, s.keyLabel, kDisc);
    // The disc sits at the top of its slot, the label pill below it.
    const Vector2 centre{(static_cast<float>(s.col) + 0.5f) * kSlot.x,
                         static_cast<float>(s.row) * kSlot.y + kSlot.y - kDisc * 0.5f - 4};
    // The pivot is the middle of the disc, so the offset names its centre. For FillShelfBtn at col
    // 1, row 1 that is x = 1.5 * 170 = 255 and y = 190 + 190 - 68 - 4 = 308. In row 0 the disc
    // spans 50 to 186, which leaves the lowest 50 units of the slot for the label.
    W::Place(b.gameObject(), {0, 0}, {0.5f, 0.5f}, centre, {kDisc, kDisc});
    // Depends on RoundButton having put a KeyShortcut on the button's own object, as the result is
    // used without a check. The keyboard key goes through RoundButton, the pad key has to be set
    // separately.
    b.gameObject().GetComponent<KeyShortcut>()->padKey = s.padKey;
    b.gameObject().SetActive(false);  // offered by the targeting pass
    *s.out = &b;
  }
}

// Two discs, a dark one of 18 units and a light one inset by 4 on each side to 10, so that the
// mark stands out against bright and dark surfaces alike. Neither takes the pointer, because the
// centre of the screen borders on the look pad.
void BuildCrosshair(const W& w, Transform* layer) {
  Image& outer = w.Picture("Crosshair", layer, HudSprites::kCircle, Color(0, 0, 0, 0.45f));
  outer.raycastTarget = false;
  W::Place(outer.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {18, 18});
  Image& dot = w.Picture("Dot", &outer.transform(), HudSprites::kCircle, Color(1, 1, 1, 0.95f));
  dot.raycastTarget = false;
  W::Fill(dot.gameObject(), 4, 4, 4, 4);
}

// Under the fixed buttons, right-aligned: what the next store level brings.
void BuildNextUnlock(const W& w, Transform* layer) {
  Image& back = w.Picture("NextUnlock", layer, HudSprites::kPanel, W::kGlass);
  back.raycastTarget = false;
  // The drop from the top edge is 24 + 2 * 112 + 2 * 12 = 272. The top buttons end at 24 + 236 =
  // 260, so the strip keeps one tile gap below them.
  W::Place(back.gameObject(), {1, 1}, {1, 1}, {-kMargin, -(kMargin + 2 * kTile + 2 * kTileGap)}, {560, 48});
  Text& line = w.Label("NextUnlockText", &back.transform(), "", 24, Color::white(), TextAnchor::MiddleRight);
  W::Fill(line.gameObject(), 16, 4, 16, 4);
  W::ShrinkToFit(line, 16);
  // The label starts blank and is handed to NextUnlockText. Without that assignment the component
  // would have no text object to write to.
  back.gameObject().AddComponent<NextUnlockText>().Label = &line;
}

// Collects what belongs to walking around under one parent, so switching PlayerContainer off takes
// the crosshair, sticks and buttons with it. The crosshair and the unlock line have no reference
// of their own in HudRefs.
void BuildPlayerLayer(const W& w, Transform* root, HudRefs& r) {
  GameObject& layer = w.Node("PlayerContainer", root);
  r.PlayerContainer = &layer;
  // First, so every button draws over it and gets the pointer first.
  r.LookPad = &UiFactory::CreateLookPad(w.scene(), "LookPad", &layer.transform(), {}, {});
  auto& pad = *r.LookPad->gameObject().GetComponent<engine::ui::RectTransform>();
  // Anchors from 0.5 to 1 across and 0 to 1 up, with no offset and no extra size, stretch the pad
  // over exactly the right half of the layer. On a layer 1920 wide it covers 960 to 1920, and the
  // left half stays free for the joystick.
  pad.anchorMin = {0.5f, 0};
  pad.anchorMax = {1, 1};
  pad.anchoredPosition = {};
  pad.sizeDelta = {};
  BuildCrosshair(w, &layer.transform());
  BuildStoreInfo(w, &layer.transform(), r);
  BuildFixedButtons(w, &layer.transform(), r);
  BuildNextUnlock(w, &layer.transform());
  BuildJoystick(w, &layer.transform(), r);
  BuildContextButtons(w, &layer.transform(), r);
}

// ---- Panels ---------------------------------------------------------------

void BuildGhost(const W& w, Transform* root, HudRefs& r) {
  Image& ghost = w.Picture("PanelGhost", root, HudSprites::kPanel, W::kGlass);
  // The banner is only information and is up while the player is aiming, so it must not take taps
  // or drags from what lies beneath.
  ghost.raycastTarget = false;
  W::Place(ghost.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -276}, {760, 108});
  Text& title = w.Label("Title", &ghost.transform(), "放置模式", 32, Palette::SignYellow);
  W::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {720, 44});
  Text& hint = w.Label("Hint", &ghost.transform(), "左转 / 右转 调整方向，对准空地后按 放置", 26, Color::white());
  W::Place(hint.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {720, 40});
  W::ShrinkToFit(hint, 18);
  HudPanel::Of(ghost.gameObject());
  ghost.gameObject().SetActive(false);
  // BuildNotifications dereferences this pointer to keep toasts clear of the banner, so it must be
  // set before that builder runs.
  r.PanelGhost = &ghost.gameObject();
}

void BuildComputer(const W& w, Transform* root, HudRefs& r) {
  // Also fills r.Computer, which BuildHud passes on to the business panels. This call therefore
  // has to come before theirs.
  const ComputerDialog dialog = ComputerScreen::Build(w, root, r.Computer);
  HudPanel::Of(*dialog.panel);
  r.PanelComputer = dialog.panel;
  r.TurnOff = dialog.close;
}

void BuildColorize(const W& w, Transform* root, HudRefs& r) {
  // Docked at the bottom with no backdrop: the player watches the store
  // change colour while dragging.
  Image& panel = w.Picture("PanelColorize", root, HudSprites::kPanel, W::kCard);
  W::Place(panel.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, kMargin}, {760, 440});
  Transform* t = &panel.transform();
  Text& title = w.Label("Title", t, "颜色", 44, W::kInk);
  W::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 60});
  struct Row {
    const char* name;
    const char* label;
    Color fill;
    // Handed on unchanged next to the slider in ColorSliders. Whoever reads that list tells the
    // three sliders apart by it, so a row's mode and colour have to stay together.
    std::int32_t mode;
  };
  const Row rows[] = {{"SliderColorR", "红", Color(0.86f, 0.22f, 0.20f, 1), 4},
                      {"SliderColorG", "绿", Color(0.24f, 0.68f, 0.35f, 1), 5},
                      {"SliderColorB", "蓝", Color(0.24f, 0.45f, 0.80f, 1), 6}};
  float y = -128;
  // The index fills r.ColorSliders as well, so the bound has to match both arrays. Rows are
  // centred at -128, -204 and -280. The last slider ends at 304 from the top and the close button
  // begins at 440 - 28 - 76 = 336, so a fourth row would not fit without a taller panel.
  for (std::size_t i = 0; i < 3; ++i, y -= 76) {
    Text& label = w.Label(std::string(rows[i].name) + "Label", t, rows[i].label, 32, W::kInk);
    W::Place(label.gameObject(), {0, 1}, {0, 0.5f}, {48, y}, {60, 56});
    auto& slider = w.SliderBar(rows[i].name, t, rows[i].fill, {560, 48});
    // Anchored to the right edge while the label hangs on the left one: in the 760 unit panel the
    // slider spans 144 to 704 and the label 48 to 108. Both use a pivot at half height, so the
    // same y lines them up.
    W::Place(slider.gameObject(), {1, 1}, {1, 0.5f}, {-56, y}, {560, 48});
    r.ColorSliders[i] = {&slider, rows[i].mode};
  }
  r.ColorizeClose = &w.PillButton("ColorizeClose", t, "完成", Palette::SignGreen, {240, 76});
  W::Place(r.ColorizeClose->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 76});
  w.KeyHint(*r.ColorizeClose, Key::Escape, "Esc", {10, -2});
  HideOnClick(*r.ColorizeClose, panel.gameObject());
  panel.gameObject().AddComponent<ModalPanel>();
  panel.gameObject().SetActive(false);
  r.PanelColorize = &panel.gameObject();
}

void BuildPrices(const W& w, Transform* root, HudRefs& r) {
  GameObject& panel = w.Dialog("PanelPrices", root, "价格", {800, 720});
  Transform* frame = FrameOf(panel);
  // Child 1 of the card: the content the price dialog fills in.
  GameObject& content = w.Node("Content", frame);
  W::Place(content, {0.5f, 1}, {0.5f, 1}, {0, -136}, {700, 170});
  Image& plate = w.Picture("ItemPlate", &content.transform(), HudSprites::kPanel, Color(0, 0, 0, 0.06f));
  plate.raycastTarget = false;
  W::Place(plate.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {160, 160});
  r.PriceItemImage = &w.Picture("Item Image", &content.transform(), "", Color::white());
  r.PriceItemImage->preserveAspect = true;
  r.PriceItemImage->raycastTarget = false;
  // There is no sprite until an item is chosen, and a picture without one draws as a plain block,
  // the way the level bar uses it. Zero alpha keeps a white square from showing on the plate.
  r.PriceItemImage->color.a = 0;
  r.PriceItemImage->gameObject().AddComponent<HideWithoutSprite>();
  // The pivot is the picture's centre, so x = 80 puts it in the middle of the 160 unit plate and
  // leaves 14 units around its 132.
  W::Place(r.PriceItemImage->gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {80, 0}, {132, 132});
  r.PriceCurrent = &w.Label("Current Price", &content.transform(), "当前价格: 0$", 36, W::kInk, TextAnchor::MiddleLeft);
  W::Place(r.PriceCurrent->gameObject(), {0, 1}, {0, 1}, {190, -22}, {510, 60});
  W::ShrinkToFit(*r.PriceCurrent, 18);
  r.PriceMarket =
      &w.Label("Market Price", &content.transform(), "市场价格:   0$", 30, W::kInkSoft, TextAnchor::MiddleLeft);
  W::Place(r.PriceMarket->gameObject(), {0, 0}, {0, 0}, {190, 24}, {510, 56});
  W::ShrinkToFit(*r.PriceMarket, 16);

  r.PriceRange = &w.Label("Range", frame, "允许范围: 0.00 - 0.00", 28, W::kInkSoft);
  W::Place(r.PriceRange->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -324}, {700, 40});
  r.PriceField = &UiFactory::CreateInputField(w.scene(), "PriceField", frame, "输入新价格", {}, {520, 88},
                                              engine::ui::ContentType::DecimalNumber);
  // Bounds only the length of what is typed, and the content type its form. The allowed range
  // shown above the field is not enforced by the field itself.
  r.PriceField->characterLimit = 10;
  StyleField(w, *r.PriceField);
  W::Place(r.PriceField->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -430}, {520, 88});
  // Unlike Cancel, this button gets no hide listener here. The code that handles the price decides
  // when the dialog closes, so a refused price can leave it open for another try.
  r.PriceConfirm = &w.PillButton("PriceConfirm", frame, "确认", Palette::SignGreen, {240, 84});
  W::Place(r.PriceConfirm->gameObject(), {0.5f, 0}, {0.5f, 0}, {-140, 44}, {240, 84});
  w.KeyHint(*r.PriceConfirm, Key::Enter, "Enter", {10, -2});
  r.PriceCancel = &w.PillButton("PriceCancel", frame, "取消", Color::Hex(0x8A8F96), {240, 84});
  W::Place(r.PriceCancel->gameObject(), {0.5f, 0}, {0.5f, 0}, {140, 44}, {240, 84});
  w.KeyHint(*r.PriceCancel, Key::Escape, "Esc", {10, -2});
  HideOnClick(*r.PriceCancel, panel);
  HudPanel::Of(panel);
  r.PanelPrices = &panel;
}

// A tutorial page: a dialog with a body text (and its page number).
Text& TutorialBody(const W& w, GameObject& panel, Vector2 pos, Vector2 size) {
  // Returns the label so that each page can finish it in its own way: fixed pages assign the text
  // directly, while the welcome and controls pages hand the label to a TutorialText and leave it
  // blank here.
  Text& body = w.Label("Body", FrameOf(panel), "", 30, W::kInk, TextAnchor::UpperLeft);
  W::Place(body.gameObject(), {0.5f, 1}, {0.5f, 1}, pos, size);
  W::Paragraph(body, 20);
  return body;
}

Button& TutorialButton(const W& w, GameObject& panel, const char* name, const char* label, float x, Key key,
                       const char* keyLabel) {
  Button& b = w.PillButton(name, FrameOf(panel), label, Palette::SignBlue, {300, 84});
  W::Place(b.gameObject(), {0.5f, 0}, {0.5f, 0}, {x, 40}, {300, 84});
  // Key::Unknown stands for a button without a shortcut, in which case keyLabel is ignored.
  // Tutorial1Next uses this because Enter already belongs to the close button on the same page.
  if (key != Key::Unknown) w.KeyHint(b, key, keyLabel, {10, -2});
  return b;
}

// Page 0: the welcome, two seconds on a first launch.
void BuildWelcomePage(const W& w, Transform* root, HudRefs& r) {
  GameObject& panel = w.Dialog("PanelTutorial0", root, TutorialPages::kWelcomeTitle, {900, 420});
  Text& body = TutorialBody(w, panel, {0, -140}, {800, 160});
  body.alignment = TextAnchor::MiddleCenter;
  body.fontSize = 40;
  auto& text = panel.AddComponent<TutorialText>();
  // Has to be set here, since the controls page in BuildHowToPages uses the same component and
  // leaves the kind at its default.
  text.kind = TutorialText::Kind::Welcome;
  text.Body = &body;
  r.Tutorial0Close = &TutorialButton(w, panel, "Tutorial0Close", "知道了", 0, Key::Enter, "Enter");
  HideOnClick(*r.Tutorial0Close, panel);
  r.PanelTutorial0 = &panel;
}

// Page 1: the controls of the device in use beside the first steps; it stays
// until closed. Page 2: the details.
void BuildHowToPages(const W& w, Transform* root, HudRefs& r) {
  // Two columns, each 460 wide and centred 250 to either side of the middle, span -480 to -20 and
  // 20 to 480. That leaves a gutter of 40 and a margin of 40 on the 1040 unit card.
  GameObject& how = w.Dialog("PanelTutorial1", root, TutorialPages::kHowTitle, {1040, 800});
  Transform* frame = FrameOf(how);
  Text& heading = w.Label("ControlsHeading", frame, "", 32, Palette::SignBlue, TextAnchor::MiddleLeft);
  W::Place(heading.gameObject(), {0.5f, 1}, {0.5f, 1}, {-250, -140}, {460, 48});
  auto& controls = how.AddComponent<TutorialText>();
  controls.Heading = &heading;
  controls.Body = &TutorialBody(w, how, {-250, -190}, {460, 430});
  Text& steps =
      w.Label("StepsHeading", frame, TutorialPages::kFirstStepsHeading, 32, Palette::SignGreen, TextAnchor::MiddleLeft);
  W::Place(steps.gameObject(), {0.5f, 1}, {0.5f, 1}, {250, -140}, {460, 48});
  TutorialBody(w, how, {250, -190}, {460, 430}).text = TutorialPages::kFirstSteps;
  r.Tutorial1Close = &TutorialButton(w, how, "Tutorial1Close", "知道了", 170, Key::Enter, "Enter");
  HideOnClick(*r.Tutorial1Close, how);
  r.Tutorial1Next = &TutorialButton(w, how, "Tutorial1Next", "更多说明", -170, Key::Unknown, "");

  GameObject& details = w.Dialog("PanelTutorial2", root, TutorialPages::kDetailsTitle, {1040, 760});
  TutorialBody(w, details, {0, -146}, {920, 460}).text = TutorialPages::kDetails;
  r.Tutorial2Close = &TutorialButton(w, details, "Tutorial2Close", "知道了", 0, Key::Enter, "Enter");
  HideOnClick(*r.Tutorial2Close, details);
  // Wired only now because the second listener needs the details dialog, which is built after the
  // button. The hide is registered ahead of the show, so the first page is told to go before the
  // next one is told to appear.
  HideOnClick(*r.Tutorial1Next, how);
  ShowOnClick(*r.Tutorial1Next, details);
  r.PanelTutorial1 = &how;
  r.PanelTutorial2 = &details;
}

// Esc with nothing open: continue, settings, the tutorial, back to the menu,
// quit (which asks once).
void BuildPause(const W& w, Transform* root, HudRefs& r) {
  // The height follows from the rows: they start at -150 and step by 116, so the fifth begins at
  // -614 and ends 710 units down, leaving 70 below it. A sixth row would need a taller card.
  GameObject& panel = w.Dialog("PanelPause", root, "暂停", {640, 780});
  Transform* frame = FrameOf(panel);
  const struct {
    Button** out;
    const char* name;
    const char* label;
    Color color;
  } rows[] = {{&r.PauseResume, "PauseResume", "继续游戏", Palette::SignGreen},
              {&r.PauseSettings, "PauseSettings", "设置", Palette::SignBlue},
              {&r.PauseTutorial, "PauseTutorial", "教程", Palette::SignBlue},
              {&r.PauseToMenu, "PauseToMenu", "返回主菜单", Color::Hex(0x6B625A)},
              {&r.PauseQuit, "PauseQuit", "退出游戏", Palette::SignRed}};
  float y = -150;
  for (const auto& row : rows) {
    Button& b = w.PillButton(row.name, frame, row.label, row.color, {440, 96}, 38);
    W::Place(b.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {440, 96});
    *row.out = &b;
    y -= 116;
  }
  w.KeyHint(*r.PauseResume, Key::Escape, "Esc", {10, -2});
  HideOnClick(*r.PauseResume, panel);
  r.PanelPause = &panel;

  GameObject& confirm = w.Dialog("PanelQuitConfirm", root, "退出游戏", {760, 440});
  Transform* card = FrameOf(confirm);
  Text& ask = w.Label("Question", card, "确定要退出游戏吗？\n你的商店已自动保存。", 32, W::kInk);
  W::Place(ask.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -130}, {660, 120});
  W::Paragraph(ask, 24);
  r.QuitConfirm = &w.PillButton("QuitConfirm", card, "退出", Palette::SignRed, {260, 88});
  W::Place(r.QuitConfirm->gameObject(), {0.5f, 0}, {0.5f, 0}, {-150, 40}, {260, 88});
  w.KeyHint(*r.QuitConfirm, Key::Enter, "Enter", {10, -2});
  r.QuitCancel = &w.PillButton("QuitCancel", card, "取消", Color::Hex(0x6B625A), {260, 88});
  W::Place(r.QuitCancel->gameObject(), {0.5f, 0}, {0.5f, 0}, {150, 40}, {260, 88});
  w.KeyHint(*r.QuitCancel, Key::Escape, "Esc", {10, -2});
  HideOnClick(*r.QuitCancel, confirm);
  // PauseQuit only opens the question. Nothing in this builder ends the game or leaves for the
  // menu: QuitConfirm and PauseToMenu go out through HudRefs without a listener.
  ShowOnClick(*r.PauseQuit, confirm);
  // PanelSettings and PanelTutorial1 are dereferenced here, so the settings panel and the tutorial
  // pages must already have been built. BuildHud calls their builders first.
  ShowOnClick(*r.PauseSettings, *r.PanelSettings);
  ShowOnClick(*r.PauseTutorial, *r.PanelTutorial1);
  r.PanelQuitConfirm = &confirm;
}

void BuildLogin(const W& w, Transform* root, HudRefs& r) {
  GameObject& panel = w.Dialog("PanelLoginName", root, "店铺名称", {840, 500});
  Transform* frame = FrameOf(panel);
  Text& hint = w.Label("Hint", frame, "给你的超市起个名字吧", 30, W::kInkSoft);
  W::Place(hint.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -136}, {740, 44});
  r.LoginField = &UiFactory::CreateInputField(w.scene(), "NameField", frame, "请输入您的商店名称", {}, {700, 92});
  StyleField(w, *r.LoginField);
  W::Place(r.LoginField->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -246}, {700, 92});
  Text& counter = w.Label("NameCounter", frame, "0/12", 26, W::kInkSoft, TextAnchor::MiddleRight);
  // Counter and warning share the line under the field and end flush with it: the field spans -350
  // to 350, the warning -350 to 70 and the counter 230 to 350. The two cannot overlap as long as
  // their boxes keep these widths.
  W::Place(counter.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {290, -318}, {120, 40});
  Text& blank = w.Label("NameHint", frame, LoginPanel::kBlankHint, 26, Palette::SignRed, TextAnchor::MiddleLeft);
  W::Place(blank.gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {-140, -318}, {420, 40});
  blank.gameObject().SetActive(false);
  // The naming behaviour takes the panel's first button: confirm comes before cancel.
  r.LoginConfirm = &w.PillButton("LoginConfirm", frame, "确认", Palette::SignGreen, {260, 88});
  // Creation order and position are independent. Confirm is created first but sits on the right at
  // x = 150, so the buttons can be swapped on screen by changing x alone, without touching their
  // order in the hierarchy.
  W::Place(r.LoginConfirm->gameObject(), {0.5f, 0}, {0.5f, 0}, {150, 40}, {260, 88});
  w.KeyHint(*r.LoginConfirm, Key::Enter, "Enter", {10, -2});
  HideOnClick(*r.LoginConfirm, panel);
  r.LoginCancel = &w.PillButton("LoginCancel", frame, "取消", Color::Hex(0x6B625A), {260, 88});
  W::Place(r.LoginCancel->gameObject(), {0.5f, 0}, {0.5f, 0}, {-150, 40}, {260, 88});
  w.KeyHint(*r.LoginCancel, Key::Escape, "Esc", {10, -2});
  HideOnClick(*r.LoginCancel, panel);
  r.PanelLoginName = &panel;
}

// Shown over everything when progress cannot be written, until dismissed.
void BuildSaveProblem(const W& w, Transform* root, HudRefs& r) {
  GameObject& panel = w.Dialog("PanelSaveProblem", root, "保存失败", {900, 460});
  Transform* frame = FrameOf(panel);
  // Left blank here and published through SaveProblemText, so that the message can be set when the
  // failure is known. The box takes a wrapped paragraph, not a single line.
  r.SaveProblemText = &w.Label("Message", frame, "", 30, W::kInk);
  W::Place(r.SaveProblemText->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -130}, {780, 160});
  W::Paragraph(*r.SaveProblemText, 22);
  r.SaveProblemClose = &w.PillButton("SaveProblemClose", frame, "知道了", Palette::SignBlue, {280, 88});
  W::Place(r.SaveProblemClose->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {280, 88});
  w.KeyHint(*r.SaveProblemClose, Key::Enter, "Enter", {10, -2});
  // The close button has no hide listener from this builder, so dismissing the dialog depends on
  // one being added through SaveProblemClose.
  r.PanelSaveProblem = &panel;
}

// Short toasts in a column at the top, the newest last; the column keeps
// clear of the top bar, the receipt and the crosshair (ToastLane).
void BuildNotifications(const W& w, Transform* root, HudRefs& r) {
  GameObject& holder = w.Node("Notifications", root);
  W::Place(holder, {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {ToastLane::kWidth, ToastLane::kHeight});
  auto& lane = holder.AddComponent<ToastLane>();
  // The store's info with the day's clock and state under it, the top buttons.
  for (const char* block : {"StoreInfo", "DayInfo", "TopButtons"})
    if (GameObject* o = w.scene().Find(block)) lane.TopBlocks.emplace_back(&o->transform());
  // Both pointers come from earlier builders and are used without a check: the ghost banner from
  // BuildGhost and the receipt from BuildCheckoutPanels.
  lane.Banner = &r.PanelGhost->transform();
  lane.Receipt = &r.Checkout.PanelReceipt->transform();
  auto& stack = holder.AddComponent<engine::ui::VerticalLayoutGroup>();
  stack.childAlignment = TextAnchor::UpperCenter;
  stack.spacing = 12;
  // The stack sets the width of its children but leaves their height alone, so a toast keeps the
  // height it was given. With 60 units each and a spacing of 12, three toasts take 3 * 60 + 2 * 12
  // = 204.
  stack.childControlWidth = true;
  stack.childForceExpandWidth = true;
  stack.childControlHeight = stack.childForceExpandHeight = false;
  Image& pop = w.Picture("NotificationPref", &holder.transform(), HudSprites::kPill, Color(0.07f, 0.08f, 0.10f, 0.88f));
  pop.raycastTarget = false;
  W::Place(pop.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {ToastLane::kWidth, 60});
  Text& text = w.Label("Text", &pop.transform(), "", 28, Color::white());
  W::Fill(text.gameObject(), 26, 4, 26, 4);
  W::ShrinkToFit(text, 16);
  // Kept inactive because it has no text of its own. It is published as NotificationPref, and
  // showing it as it stands would put an empty pill at the top of the screen.
  pop.gameObject().SetActive(false);
  r.Notifications = &holder;
  r.NotificationPref = &pop.gameObject();
}

}  // namespace

HudRefs BuildHud(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneBatch batch(scene);
  // The library may be absent, in which case the pointer stays null and is passed on as such. When
  // it is there, the HUD's sprites have to be registered before the first widget is built, because
  // the builders look them up by name while creating pictures.
  auto* lib = engine.services().Find<engine::SpriteLibrary>();
  if (lib) HudSprites::Register(*lib);
  const W w(scene, lib);

  HudRefs r;
  r.canvas = &UiFactory::CreateCanvas(scene, "Canvas");
  auto* scaler = r.canvas->gameObject().GetComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  // Weighs width and height equally when the screen's shape differs from 16:9, so neither a wide
  // nor a tall window alone dictates the size of the layout.
  scaler->matchWidthOrHeight = 0.5f;
  Transform* root = &r.canvas->transform();

  // Hierarchy order is drawing order: the HUD, then the dialogs, with the
  // pop-ups over everything (a refused price must show over its dialog).
  BuildPlayerLayer(w, root, r);
  // Runs before BuildNotifications, which reads the receipt panel out of r.Checkout.
  r.Checkout = BuildCheckoutPanels(w, root);
  BuildGhost(w, root, r);
  BuildColorize(w, root, r);
  BuildComputer(w, root, r);
  // Needs two earlier results: PlayerContainer as the parent for what belongs to the player's
  // layer, and r.Computer as filled by BuildComputer.
  r.Business = BusinessPanels::Build(w, &r.PlayerContainer->transform(), root, r.Computer);
  r.PanelSettings = &BuildSettingsPanel(w, root, r);
  BuildPrices(w, root, r);
  BuildWelcomePage(w, root, r);
  BuildHowToPages(w, root, r);
  BuildLogin(w, root, r);
  BuildNotifications(w, root, r);
  // Placed after the settings and tutorial builders, whose panels its buttons open, and after the
  // notifications, so that the pause and quit dialogs draw over any toasts.
  BuildPause(w, root, r);
  BuildSaveProblem(w, root, r);
  // A copy of plain pointers into the scene: they stay usable only as long as the canvas and its
  // children exist.
  return r;
}

}  // namespace game
