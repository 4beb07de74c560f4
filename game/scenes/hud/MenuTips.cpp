#include "game/scenes/hud/MenuTips.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/KeyShortcut.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "vornkit/Scrolling.h"

namespace game {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using W = HudWidgets;

namespace {

struct Tip {
  const char* title;
  const char* text;
  std::string_view icon;
  Color accent;
};

// Each line is short enough for the card, so a sentence never breaks before
// its punctuation.
constexpr Tip kTips[] = {
    {"订购货物", "看向电脑按“互动”，\n挑好商品放进购物篮，\n下单后货箱马上送到。", "shop", Palette::SignBlue},
    {"摆上货架", "拿起货箱走到货架前，\n对准空层按“上架”，\n商品会一件件摆好。", "fill", Palette::SignGreen},
    {"合理定价", "新价格须在参考价格的\n1.7 倍范围内；\n定得太高，顾客会嫌贵。", "price", Palette::SignYellow},
    {"开门营业", "打开挂着招牌的店门，\n顾客才会走进你的超市。", "interact", Palette::Terracotta},
    {"收银结账", "站到收银台后面，\n扫描顾客的每件商品，\n再在刷卡机上输入总价。", "hand", Palette::SignRed},
    {"升级扩店", "收银台的每笔生意\n都会提升店铺等级，\n升级解锁新商品和扩建。", "customize", Palette::Screen},
};

constexpr float kHeight = 270;
constexpr float kArrowSide = 68;
constexpr float kArrowInset = 14;
constexpr float kInset = 14;
constexpr float kCardWidth = 320;
constexpr float kCardHeight = kHeight - 2 * kInset;
constexpr float kGap = 14;

// Where the cards go. The carousel puts its middle item at Offset + width / 2
// from its left edge and the neighbours half a width to each side; the strip
// is as wide as keeps a neighbour at the side scale clear of the middle card,
// and the view around it shows the neighbours whole.
struct TipsLayout {
  float offset, sideScale;
  float strip() const { return kCardWidth * (1 + sideScale) + 2 * kGap; }
  float view() const { return strip() + kCardWidth * sideScale + 2 * kGap; }
  float width() const { return view() + 2 * (kArrowInset + kArrowSide + kGap); }
};

void TipCard(const W& w, Transform* carousel, const Tip& tip, int index, const TipsLayout& at) {
  Image& card = w.Picture("Tip" + std::to_string(index), carousel, HudSprites::kPanel, W::kCard);
  // Start where the carousel would put the cards: the first in the middle, the
  // second at the right, the others hidden beyond it.
  const float x = index == 0   ? at.offset + at.strip() / 2
                  : index == 1 ? at.strip() + at.offset
                               : at.strip() + 6 * at.offset;
  W::Place(card.gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kCardWidth, kCardHeight});
  const float scale = index == 0 ? 1.0f : index == 1 ? at.sideScale : 0.0f;
  card.transform().SetLocalScale(Vector3(scale, scale, scale));

  Image& disc = w.Picture("IconBack", &card.transform(), HudSprites::kCircle, tip.accent);
  disc.raycastTarget = false;
  W::Place(disc.gameObject(), {0, 1}, {0, 1}, {20, -20}, {60, 60});
  Image& icon = w.Picture("Icon", &disc.transform(), w.Icon(tip.icon), Color::white());
  icon.raycastTarget = false;
  W::Place(icon.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {36, 36});

  Text& title = w.Label("Title", &card.transform(), tip.title, 34, W::kInk, TextAnchor::MiddleLeft);
  W::Place(title.gameObject(), {0, 1}, {0, 1}, {94, -20}, {kCardWidth - 114, 60});
  W::ShrinkToFit(title, 24);
  Text& body = w.Label("Text", &card.transform(), tip.text, 24, W::kInkSoft, TextAnchor::UpperLeft);
  W::Place(body.gameObject(), {0, 1}, {0, 1}, {20, -94}, {kCardWidth - 40, kCardHeight - 110});
  W::Paragraph(body, 18);
}

// A round arrow beside the strip; its handlers are bound here, with the click first.
Button& Arrow(const W& w, Transform* panel, const char* name, bool next, engine::AudioSource* click) {
  Image& disc = w.Picture(name, panel, HudSprites::kCircle, Color(1, 1, 1, 0.16f));
  const float x = kArrowInset + kArrowSide / 2;
  W::Place(disc.gameObject(), {next ? 1.0f : 0.0f, 0.5f}, {0.5f, 0.5f}, {next ? -x : x, 0}, {kArrowSide, kArrowSide});
  auto& button = disc.gameObject().AddComponent<Button>();
  button.targetGraphic = &disc;
  Text& glyph = w.Label("Glyph", &disc.transform(), next ? "›" : "‹", 56, Color::white());
  W::Fill(glyph.gameObject(), 0, 6, 0, 0);
  button.gameObject().AddComponent<KeyShortcut>().key = next ? engine::Key::Right : engine::Key::Left;
  engine::Ref<engine::AudioSource> sound(click);
  button.onClick.AddPersistentListener([sound] {
    if (sound) sound->Play();
  });
  return button;
}

}  // namespace

Scrolling& MenuTips::Build(const W& w, Transform* parent, engine::AudioSource* click) {
  Image& panel = w.Picture("TipsPanel", parent, HudSprites::kPanel, W::kGlass);
  panel.raycastTarget = false;
  Button& left = Arrow(w, &panel.transform(), "TipsLeft", false, click);
  Button& right = Arrow(w, &panel.transform(), "TipsRight", true, click);

  // Cards entering from beyond the edges stay inside the view.
  engine::GameObject& view = w.Node("TipsView", &panel.transform());
  view.AddComponent<engine::ui::RectMask2D>();
  engine::GameObject& strip = w.Node("Tips", &view.transform());
  auto& carousel = strip.AddComponent<Scrolling>();
  const TipsLayout at{carousel.Offset, carousel.MineScale.x};
  W::Place(panel.gameObject(), {1, 0}, {1, 0}, {-40, 72}, {at.width(), kHeight});
  W::Place(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {at.view(), kHeight - 2 * kInset});
  // Shifted left by Offset, so that the middle card sits in the middle.
  W::Place(strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {-at.offset, 0}, {at.strip(), kCardHeight});
  int index = 0;
  for (const Tip& tip : kTips) TipCard(w, &strip.transform(), tip, index++, at);

  carousel.Mode = Vornkit::Enum::TypeScroll::gesture;
  carousel.Left = &left;
  carousel.Right = &right;
  // In gesture mode the carousel adds no arrow handlers: the scene binds them.
  left.onClick.AddPersistentListener(&carousel, &Scrolling::ClickLeft);
  right.onClick.AddPersistentListener(&carousel, &Scrolling::ClickRight);
  return carousel;
}

}  // namespace game
