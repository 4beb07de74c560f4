/*
 * Builds the gallery canvas from top to bottom: backdrop, HUD strip, headline texts, the left,
 * centre and right blocks, then the touch controls. UiFactory makes the widgets, and Anchor then
 * pins many of them to an edge or corner of their parent, replacing the position given to the
 * factory. At the end a WidgetGalleryLayout component receives the movable blocks and takes over
 * their placement at run time.
 */
#include "engine/ui/WidgetGallery.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/WidgetGalleryLayout.h"

namespace engine::ui {

namespace {

constexpr Color kPanel{0.13f, 0.16f, 0.22f, 0.92f};
constexpr Color kAccent{0.98f, 0.76f, 0.18f, 1};

// Dereferences without a check, so c must sit on an object that has a RectTransform.
RectTransform& Rt(Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

// Pins the centre of r at pos from an anchor point of its parent.
void Anchor(RectTransform& r, Vector2 anchor, Vector2 pos) {
  // With both anchors on one point the rect keeps its own size instead of stretching with the
  // parent.
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
}

Text& Label(Scene& s, const std::string& name, Transform* parent, const std::string& text, int size, Vector2 anchor,
            Vector2 pos, Vector2 box, TextAnchor align, Color color = Color::white()) {
  Text& t = UiFactory::CreateText(s, name, parent, text, size, {}, box, align, color);
  Anchor(Rt(t), anchor, pos);
  return t;
}

}  // namespace

GameObject& BuildWidgetGallery(Engine& engine) {
  Scene& s = engine.scene();
  SceneBatch batch(s);
  Canvas& canvas = UiFactory::CreateCanvas(s, "WidgetGallery");
  Transform* root = &canvas.transform();

  Image& backdrop = UiFactory::CreateImage(s, "Backdrop", root, Color(0.32f, 0.42f, 0.52f), {}, {});
  Rt(backdrop).Stretch();
  // The backdrop fills the whole canvas; as a raycast target it would make the pointer count as
  // over the UI everywhere.
  backdrop.raycastTarget = false;

  // The HUD strip: store name, level with its bar, cash.
  Image& hud = UiFactory::CreateImage(s, "Hud", root, kPanel, {}, {0, 110});
  RectTransform& hr = Rt(hud);
  // The anchors span the parent's top edge, so the width of 0 given above means no difference from
  // the parent's width. The pivot on the top edge makes the strip hang down 110 units from there.
  hr.anchorMin = {0, 1};
  hr.anchorMax = {1, 1};
  hr.pivot = {0.5f, 1};
  Label(s, "NameStore", &hud.transform(), "超市", 52, {0, 0.5f}, {190, 0}, {340, 80}, TextAnchor::MiddleLeft);
  Label(s, "StoreLevel", &hud.transform(), "级别 3", 40, {0.5f, 0.5f}, {-260, 0}, {200, 60}, TextAnchor::MiddleRight,
        kAccent);
  Image& barBack =
      UiFactory::CreateImage(s, "LevelBarBack", &hud.transform(), Color(0, 0, 0, 0.5f), {60, 0}, {420, 28});
  Image& bar = UiFactory::CreateImage(s, "LevelBar", &barBack.transform(), Color(0.3f, 0.85f, 0.35f), {}, {});
  Rt(bar).Stretch();
  // The bar is stretched over its 420-unit back and then cut by the fill, so 0.62 shows about 260
  // units of it.
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.62f;
  Label(s, "CashValue", &hud.transform(), "700.00$", 52, {1, 0.5f}, {-200, 0}, {360, 80}, TextAnchor::MiddleRight,
        kAccent);

  // The balance line of the shop computer, large, and a coloured total.
  Label(s, "PriceCash", root, "店铺余额: $700.00", 72, {0.5f, 1}, {0, -190}, {1100, 100}, TextAnchor::MiddleCenter);
  Label(s, "TotalPrice", root, "总计: 12.5<color=#14EE00>$</color>", 48, {0.5f, 1}, {0, -275}, {700, 70},
        TextAnchor::MiddleCenter);

  // Left column: the operable widgets.
  Image& controls = UiFactory::CreateImage(s, "Controls", root, kPanel, {}, {560, 560});
  // The centre lies 405 below the top edge and the panel is 560 high, so it starts at 125, just
  // under the 110-unit HUD strip.
  Anchor(Rt(controls), {0, 1}, {320, -405});
  Transform* c = &controls.transform();
  Button& ok = UiFactory::CreateButton(s, "Button", c, "确定", {-135, 220}, {240, 80});
  ok.colors.normalColor = Color(0.55f, 0.85f, 0.55f);
  Button& off = UiFactory::CreateButton(s, "DisabledButton", c, "不可用", {135, 220}, {240, 80});
  off.interactable = false;
  InputField& price =
      UiFactory::CreateInputField(s, "InputField", c, "输入金额", {0, 110}, {510, 80}, ContentType::DecimalNumber);
  // Sets the starting text without raising a change event, as the slider below does with its
  // value.
  price.SetTextWithoutNotify("12.5");
  InputField& name = UiFactory::CreateInputField(s, "NameField", c, "店铺名称", {0, 10}, {510, 80});
  name.characterLimit = 16;
  name.selectAllOnFocus = true;
  name.refuseMissingGlyphs = true;
  Label(s, "SliderLabel", c, "灵敏度", 34, {0.5f, 0.5f}, {-190, -85}, {130, 50}, TextAnchor::MiddleLeft);
  Slider& slider = UiFactory::CreateSlider(s, "Slider", c, {60, -85}, {360, 44});
  slider.SetValueWithoutNotify(0.5f);
  UiFactory::CreateToggle(s, "Toggle", c, "音乐", {-95, -175}, {300, 56});
  Image& dial = UiFactory::CreateImage(s, "RadialTimer", c, kAccent, {190, -175}, {80, 80});
  dial.type = ImageType::Filled;
  dial.fillMethod = FillMethod::Radial360;
  dial.fillAmount = 0.7f;
  Label(s, "Latin", c, "ABC xyz 0123 ¥€$ ,.;:!?", 30, {0.5f, 0.5f}, {0, -245}, {520, 44}, TextAnchor::MiddleCenter);

  // Centre: a catalogue list in a scroll view.
  UiFactory::ScrollView list = UiFactory::CreateScrollView(s, "ScrollView", root, {0, -120}, {640, 560});
  const char* items[][2] = {{"苹果", "2.5$"},   {"牛奶", "3.8$"},  {"面包", "4$"},    {"鸡蛋", "6.2$"},
                            {"饮料", "1.5$"},   {"饼干", "2.25$"}, {"大米", "12.5$"}, {"食用油", "18$"},
                            {"洗发水", "9.9$"}, {"纸巾", "3$"}};
  for (const auto& item : items) {
    // Rows are parented to the scroll view's content object, not to the view itself, so that they
    // scroll together.
    Image& row = UiFactory::CreateImage(s, "Entry", &list.content->transform(), Color(1, 1, 1, 0.92f), {}, {0, 90});
    Label(s, "ItemName", &row.transform(), item[0], 38, {0, 0.5f}, {150, 0}, {260, 60}, TextAnchor::MiddleLeft,
          Color(0.15f, 0.15f, 0.2f));
    Label(s, "Price", &row.transform(), item[1], 38, {1, 0.5f}, {-200, 0}, {160, 60}, TextAnchor::MiddleRight,
          Color(0.1f, 0.45f, 0.1f));
    Button& add = UiFactory::CreateButton(s, "Add", &row.transform(), "+", {-60, 0}, {70, 70});
    // Repins the button to the row's right edge. It covers 25 to 95 units in from that edge and
    // the price box 120 to 280, so the two don't overlap.
    Anchor(Rt(add), {1, 0.5f}, {-60, 0});
  }

  // Right: a grid of action buttons like the HUD's context buttons.
  Image& actions = UiFactory::CreateImage(s, "Actions", root, kPanel, {}, {480, 420});
  Anchor(Rt(actions), {1, 0.5f}, {-280, 90});
  auto& grid = actions.gameObject().AddComponent<GridLayoutGroup>();
  // Inside the padding 450 units of width remain: three cells and two gaps take 440, a fourth cell
  // would not fit. The twelve buttons thus make four rows, 350 units high, within the 390
  // available.
  grid.cellSize = {140, 80};
  grid.spacing = {10, 10};
  grid.padding = {15, 15, 15, 15};
  grid.childAlignment = TextAnchor::UpperCenter;
  for (const char* a :
       {"扫描", "拿起", "放下", "拆开", "左转", "右转", "放置", "移动", "上架", "改价", "开门", "电脑"}) {
    // Position and size stay empty because the grid assigns both.
    Button& b = UiFactory::CreateButton(s, "Action", &actions.transform(), a, {}, {});
    // Relies on the factory giving the button a Text on itself or a child; the result is used
    // unchecked.
    b.gameObject().GetComponentInChildren<Text>()->fontSize = 34;
  }

  // A row of swatches laid out by a horizontal group.
  Image& swatches = UiFactory::CreateImage(s, "Swatches", root, kPanel, {}, {480, 90});
  Anchor(Rt(swatches), {1, 0.5f}, {-280, -190});
  auto& h = swatches.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.padding = {12, 12, 12, 12};
  h.spacing = 10;
  // The group sizes the swatches, which are created without a size. Padding and four gaps leave
  // 416 units of width for the five of them.
  h.childControlWidth = true;
  h.childControlHeight = true;
  for (Color col : {Color::red(), Color(1, 0.6f, 0), Color::yellow(), Color(0.2f, 0.8f, 0.3f), Color(0.2f, 0.5f, 1)})
    UiFactory::CreateImage(s, "Swatch", &swatches.transform(), col, {}, {});

  // Bottom: the sticks. The look pad is invisible; a hint marks its area.
  LookPad& pad = UiFactory::CreateLookPad(s, "LookPad", root, {}, {760, 300});
  // The pad reaches from 20 to 780 units in from the right edge; the stick below takes 50 to 290
  // from the left, so they stay apart on a canvas wider than 1070 units.
  Anchor(Rt(pad), {1, 0}, {-400, 170});
  Label(s, "LookHint", &pad.transform(), "拖动以环顾四周", 36, {0.5f, 0.5f}, {0, 0}, {600, 60},
        TextAnchor::MiddleCenter, Color(1, 1, 1, 0.6f));
  Joystick& stick = UiFactory::CreateJoystick(s, "Joystick", root, {}, 240);
  Anchor(Rt(stick), {0, 0}, {170, 150});

  // From its first LateUpdate this component overwrites the anchors and positions of the controls,
  // list, actions and swatches. Moving one of those blocks for good means changing
  // WidgetGalleryLayout as well; the HUD, texts, pad and stick keep what is set here.
  auto& arrange = canvas.gameObject().AddComponent<WidgetGalleryLayout>();
  arrange.canvas = &Rt(canvas);
  arrange.controls = &Rt(controls);
  arrange.list = list.scroll ? &Rt(*list.scroll) : nullptr;
  arrange.actions = &Rt(actions);
  arrange.swatches = &Rt(swatches);
  return canvas.gameObject();
}

}  // namespace engine::ui
