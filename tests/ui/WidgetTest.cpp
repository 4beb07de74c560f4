#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::test::UiTestScene;
using Type = PointerEvent::Type;

namespace {

// Reads the look axes where the game does: in Update, before the frame's input is cleared.
class AxisProbe : public Behaviour {
 public:
  Vector2 look;
  void Update() override {
    const Input& in = engine().services().Get<Input>();
    look = {in.GetAxis(Input::kRotationX), in.GetAxis(Input::kRotationY)};
  }
};

}  // namespace

TEST(SliderTest, ValueChangedFromCodeAndFromThePointer) {
  UiTestScene t;
  Slider& s = UiFactory::CreateSlider(t.scene(), "Slider", t.root(), {0, 0}, {440, 40});
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  t.Step();
  s.SetValue(0.3f);
  s.SetValue(0.3f);  // the same value: no event
  s.SetValueWithoutNotify(0.6f);
  s.SetValue(2.0f);  // clamped to the maximum
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 1.0f}));
  EXPECT_FLOAT_EQ(s.value(), 1.0f);

  // The handle slides in [20, 420] of the slider's 440: a click at 3/4 of that.
  const Rect r = s.gameObject().GetComponent<RectTransform>()->screenRect();
  seen.clear();
  t.Pointer(Type::Down, {r.x + 20 + 400 * 0.75f, r.center().y});
  t.Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(s.value(), 0.75f, 1e-3f);
  t.Pointer(Type::Move, {r.x + 20 + 400 * 0.25f, r.center().y});  // dragging follows at once
  t.Pointer(Type::Up, {r.x + 20 + 400 * 0.25f, r.center().y});
  t.Step();
  EXPECT_NEAR(s.value(), 0.25f, 1e-3f);
  // The fill and the handle show the value.
  EXPECT_NEAR(s.fillRect->anchorMax.x, 0.25f, 1e-3f);
  EXPECT_NEAR(s.handleRect->anchorMin.x, 0.25f, 1e-3f);

  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.SetValue(3.4f);
  EXPECT_FLOAT_EQ(s.value(), 3.0f);
}

struct InputFieldTest : ::testing::Test {
  // Before the scene, so they outlive it: a field still focused ends its edit when the scene goes.
  std::vector<std::string> changes, ends;
  using Refused = std::pair<char32_t, CharRefusal>;
  std::vector<Refused> refusals;
  UiTestScene t;
  InputField* field = nullptr;
  void Make(ContentType type) {
    field = &UiFactory::CreateInputField(t.scene(), "Field", t.root(), "输入", {0, 0}, {400, 80}, type);
    field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
    field->onCharRefused.AddListener([this](char32_t c, CharRefusal why) { refusals.emplace_back(c, why); });
    t.Step();
    t.Click(UiTestScene::Centre(*field));
  }
  // Ends the edit with a click elsewhere, then focuses the field again.
  void Refocus() {
    t.Click({10, 10});
    t.Click(UiTestScene::Centre(*field));
  }
  void Type(const std::string& s) {
    t.input->AddText(s);
    t.Step();
  }
  void Key(engine::Key k) {
    t.input->SetKey(k, true);
    t.Step();
    t.input->SetKey(k, false);
  }
};

TEST_F(InputFieldTest, DecimalFieldRefusesLetters) {
  Make(ContentType::DecimalNumber);
  ASSERT_TRUE(field->isFocused());
  Type("1a2.3.4b-");
  EXPECT_EQ(field->text(), "12.34");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "12.", "12.3", "12.34"}));
  EXPECT_EQ(field->textComponent->text, "12.34");
  Key(engine::Key::Backspace);
  EXPECT_EQ(field->text(), "12.3");
  Key(engine::Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"12.3"}));
  Type("9");  // no focus, no typing
  EXPECT_EQ(field->text(), "12.3");
  field->SetText("abc");  // code goes through the same check
  EXPECT_EQ(field->text(), "");
  field->SetText("-7.5");
  EXPECT_EQ(field->text(), "-7.5");
}

TEST_F(InputFieldTest, IntegerStandardAndLimits) {
  Make(ContentType::IntegerNumber);
  Type("-1-2.5x");
  EXPECT_EQ(field->text(), "-125");
  field->contentType = ContentType::Standard;
  field->characterLimit = 6;
  field->SetText("");
  Type("店铺<b>x\n");
  // Markup typed by the player is text, not formatting; the limit counts characters.
  EXPECT_EQ(field->text(), "店铺<b>x");
  EXPECT_FALSE(field->textComponent->supportRichText);
  Type("yz");
  EXPECT_EQ(field->text(), "店铺<b>x");
  // Clicking elsewhere ends the edit.
  t.Click({10, 10});
  EXPECT_FALSE(field->isFocused());
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back(), "店铺<b>x");
  // The placeholder shows only while the field is empty.
  EXPECT_FALSE(field->placeholder->enabled());
  field->SetText("");
  EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, RefusesTypedCharactersNoFontHas) {
  Make(ContentType::Standard);
  field->refuseMissingGlyphs = true;
  // U+E000 is private use and U+10FFFD a noncharacter: no font draws them.
  Type("超\U0000E000市\U0010FFFD\t🍎");
  EXPECT_EQ(field->text(), "超市🍎");
  EXPECT_EQ(refusals,
            (std::vector<Refused>{
                {0xE000, CharRefusal::NoGlyph}, {0x10FFFD, CharRefusal::NoGlyph}, {U'\t', CharRefusal::NotAllowed}}));
  EXPECT_EQ(changes, (std::vector<std::string>{"超", "超市", "超市🍎"}));
  // Text set by code is kept as it is; only typing is checked against the font.
  field->SetText("\U0000E000");
  EXPECT_EQ(field->text(), "\U0000E000");
  // Without the flag the character goes in.
  field->refuseMissingGlyphs = false;
  refusals.clear();
  Type("\U0000E000");
  EXPECT_EQ(field->text(), "\U0000E000\U0000E000");
  EXPECT_TRUE(refusals.empty());
}

TEST_F(InputFieldTest, SelectAllOnFocusThenTypingReplaces) {
  Make(ContentType::Standard);
  field->selectAllOnFocus = true;
  field->refuseMissingGlyphs = true;
  field->SetText("我的超市");
  Refocus();
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(field->hasSelection());
  EXPECT_EQ(field->selectionAnchorPosition(), 0);
  EXPECT_EQ(field->caretPosition(), 4);
  // The highlight is drawn under the text's glyphs and spans them.
  const auto& quads = t.drawList->quads;
  const auto highlight = std::find_if(quads.begin(), quads.end(),
                                      [&](const Quad2D& q) { return !q.image && q.color == field->selectionColor; });
  ASSERT_NE(highlight, quads.end());
  const auto firstGlyph = std::find_if(quads.begin(), quads.end(), [](const Quad2D& q) { return q.image != nullptr; });
  ASSERT_NE(firstGlyph, quads.end());
  EXPECT_LT(highlight - quads.begin(), firstGlyph - quads.begin());
  for (auto q = firstGlyph; q != quads.end(); ++q)
    if (q->image) {
      EXPECT_GE(q->rect.center().x, highlight->rect.xMin());
      EXPECT_LE(q->rect.center().x, highlight->rect.xMax());
    }

  // A refused character leaves the text and the selection alone.
  Type("\U0000E000");
  EXPECT_EQ(field->text(), "我的超市");
  EXPECT_TRUE(field->hasSelection());
  Type("新店");
  EXPECT_EQ(field->text(), "新店");
  EXPECT_FALSE(field->hasSelection());
  EXPECT_EQ(field->caretPosition(), 2);

  // Backspace and Delete clear a selection; an arrow collapses it.
  for (engine::Key k : {engine::Key::Backspace, engine::Key::Delete}) {
    Refocus();
    ASSERT_TRUE(field->hasSelection());
    Key(k);
    EXPECT_EQ(field->text(), "");
    field->SetText("新店");
  }
  Refocus();
  Key(engine::Key::Left);
  EXPECT_FALSE(field->hasSelection());
  EXPECT_EQ(field->caretPosition(), 0);
  Type("老");
  EXPECT_EQ(field->text(), "老新店");
}

TEST_F(InputFieldTest, LimitStopsTypingAtTwelveWithAnEmojiAsOne) {
  Make(ContentType::Standard);
  field->characterLimit = 12;
  Type("🍎🛒超市一二三四五六七八九十");
  EXPECT_EQ(field->text(), "🍎🛒超市一二三四五六七八");
  EXPECT_EQ(Utf8::Length(field->text()), 12u);
  EXPECT_EQ(refusals, (std::vector<Refused>{{U'九', CharRefusal::Limit}, {U'十', CharRefusal::Limit}}));
  // A flag is two code points and counts as two: at 11 only its first half fits.
  Key(engine::Key::Backspace);
  refusals.clear();
  Type("🇨🇳");
  EXPECT_EQ(field->text(), "🍎🛒超市一二三四五六七\U0001F1E8");
  EXPECT_EQ(refusals, (std::vector<Refused>{{0x1F1F3, CharRefusal::Limit}}));
  // A full field still takes a character that replaces its selection.
  field->selectAllOnFocus = true;
  Refocus();
  Type("店");
  EXPECT_EQ(field->text(), "店");
}

TEST(ScrollRectTest, WheelAndScrollbarMoveTheList) {
  UiTestScene t;
  UiFactory::ScrollView v = UiFactory::CreateScrollView(t.scene(), "List", t.root(), {0, 0}, {400, 300});
  v.content->gameObject().GetComponent<VerticalLayoutGroup>()->spacing = 0;
  v.scroll->scrollSensitivity = 70;
  for (int i = 0; i < 10; ++i) UiFactory::CreateButton(t.scene(), "Row", &v.content->transform(), "行", {}, {0, 100});
  t.Step();
  EXPECT_NEAR(v.content->size().y, 1000, 0.01f);
  EXPECT_NEAR(v.scrollbar->value(), 1.0f, 1e-4f);  // starts at the top
  EXPECT_NEAR(v.scrollbar->size(), 0.3f, 1e-3f);
  t.input->SetMousePosition({960, 540});
  t.input->AddWheel(-1);  // one step down
  t.Step();
  EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.9f, 1e-3f);
  EXPECT_NEAR(v.scrollbar->value(), 0.9f, 1e-3f);
  t.input->AddWheel(50);  // far up: held at the top
  t.Step();
  EXPECT_NEAR(v.scrollbar->value(), 1.0f, 1e-4f);
  v.scrollbar->SetValue(0);  // code scrolls to the bottom
  t.Step();
  const Rect view = v.viewport->screenRect(), content = v.content->screenRect();
  EXPECT_NEAR(content.y, view.y, 0.05f);
  EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
  // Rows scrolled out of the view cannot be clicked through the mask.
  int clicked = 0;
  // Row 6 now sits just above the view, still inside the window.
  Button* first = v.content->transform().GetChild(6)->gameObject().GetComponent<Button>();
  first->onClick.AddListener([&] { ++clicked; });
  const Vector2 at = UiTestScene::Centre(*first);
  t.Click(at);
  EXPECT_EQ(clicked, 0);
}

TEST(ScrollRectTest, DraggingTheListDoesNotClickItsRows) {
  UiTestScene t;
  UiFactory::ScrollView v = UiFactory::CreateScrollView(t.scene(), "List", t.root(), {0, 0}, {400, 300});
  v.content->gameObject().GetComponent<VerticalLayoutGroup>()->spacing = 0;
  int clicked = 0;
  for (int i = 0; i < 10; ++i)
    UiFactory::CreateButton(t.scene(), "Row", &v.content->transform(), "行", {}, {0, 100}).onClick.AddListener([&] {
      ++clicked;
    });
  t.Step();
  t.Pointer(Type::Down, {900, 500});
  t.Step();
  t.Pointer(Type::Move, {900, 600});  // drag up by 100 pixels: the view moves down the list
  t.Pointer(Type::Up, {900, 600});
  t.Step();
  EXPECT_EQ(clicked, 0);
  EXPECT_NEAR(v.scrollbar->value(), 1 - 100.0f / 700.0f, 1e-3f);
}

TEST(JoystickTest, DragPublishesAxesForItsOwnFinger) {
  UiTestScene t;
  Joystick& stick = UiFactory::CreateJoystick(t.scene(), "Joystick", t.root(), {-700, -300}, 300);
  LookPad& pad = UiFactory::CreateLookPad(t.scene(), "LookPad", t.root(), {500, 0}, {800, 1000});
  auto& probe = t.scene().Create("Probe").AddComponent<AxisProbe>();
  t.Step();
  const Vector2 c = UiTestScene::Centre(stick);  // radius 150 pixels at 1920x1080
  t.Pointer(Type::Down, c, 1);
  t.Pointer(Type::Move, c + Vector2(75, 0), 1);
  t.Step();
  EXPECT_NEAR(t.input->GetAxis(Input::kHorizontal), 0.5f, 1e-3f);
  EXPECT_NEAR(t.input->GetAxis(Input::kVertical), 0.0f, 1e-3f);
  EXPECT_EQ(stick.activePointer(), 1);
  // A second finger looks around; the stick keeps its own finger.
  const Vector2 p = UiTestScene::Centre(pad);
  t.Pointer(Type::Down, p, 2);
  t.Pointer(Type::Move, p + Vector2(100, -50), 2);
  t.Pointer(Type::Move, c + Vector2(0, 600), 1);  // far up: clamped to the rim
  t.Step();
  EXPECT_NEAR(probe.look.x, 100 * pad.sensitivity, 1e-4f);
  EXPECT_NEAR(probe.look.y, -50 * pad.sensitivity, 1e-4f);
  EXPECT_NEAR(t.input->GetAxis(Input::kHorizontal), 0.0f, 1e-3f);
  EXPECT_NEAR(t.input->GetAxis(Input::kVertical), 1.0f, 1e-3f);
  EXPECT_NEAR(stick.handle->anchoredPosition.y, 150, 0.01f);
  t.Step();
  EXPECT_NEAR(probe.look.x, 0.0f, 1e-6f);                        // look deltas last one frame
  EXPECT_NEAR(t.input->GetAxis(Input::kVertical), 1.0f, 1e-3f);  // the stick is held
  t.Pointer(Type::Up, c + Vector2(0, 600), 1);
  t.Step();
  EXPECT_NEAR(t.input->GetAxis(Input::kVertical), 0.0f, 1e-6f);
  EXPECT_EQ(stick.activePointer(), -1);
  EXPECT_EQ(pad.activePointer(), 2);
}

TEST(JoystickTest, WorksWithTheMouse) {
  UiTestScene t(1280, 720);
  Joystick& stick = UiFactory::CreateJoystick(t.scene(), "Joystick", t.root(), {-700, -300}, 300);
  t.Step();
  const Vector2 c = UiTestScene::Centre(stick);
  const float radius = 150 * t.canvas->scaleFactor();
  t.Pointer(Type::Down, c, 0);
  t.Pointer(Type::Move, c + Vector2(-radius, 0), 0);
  t.Step();
  EXPECT_NEAR(t.input->GetAxis(Input::kHorizontal), -1.0f, 1e-3f);
  stick.gameObject().SetActive(false);  // hiding the stick lets go
  EXPECT_NEAR(t.input->GetAxis(Input::kHorizontal), 0.0f, 1e-6f);
}

TEST(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
  UiTestScene t;
  Toggle& toggle = UiFactory::CreateToggle(t.scene(), "Sound", t.root(), "声音", {0, 0}, {300, 60});
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t.Step();
  t.Click(UiTestScene::Centre(toggle));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.graphic->enabled());
  toggle.SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(SelectableTest, ColourTintFollowsTheState) {
  UiTestScene t;
  Button& b = UiFactory::CreateButton(t.scene(), "B", t.root(), "B", {}, {200, 100});
  t.Step();
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.normalColor);
  t.Pointer(Type::Move, UiTestScene::Centre(b));
  t.Step();
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.highlightedColor);
  t.Pointer(Type::Down, UiTestScene::Centre(b));
  t.Step();
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.pressedColor);
  b.interactable = false;
  t.Step();
  EXPECT_EQ(b.targetGraphic->tint(), b.colors.disabledColor);
}
