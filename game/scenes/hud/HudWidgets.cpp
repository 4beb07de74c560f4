/*
 * Builds the HUD's reusable widgets from plain scene objects. Picture and Label create the parts,
 * Place and Fill set their rectangles, and the button, slider and dialog builders combine these
 * into finished widgets. Sprites are looked up by name in an optional library, and a missing one
 * leaves a plain coloured Image instead of failing. The builders centre a new button on its
 * parent, so callers move it afterwards with Place.
 */
#include "game/scenes/hud/HudWidgets.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/KeyShortcut.h"
#include "game/core/ModalPanel.h"
#include "game/scenes/hud/HudSprites.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;

// Both anchors meet in one point, so sizeDelta is the actual size rather than a difference from
// the parent. The object must already have a RectTransform.
RectTransform& HudWidgets::Place(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto& r = *o.GetComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

RectTransform& HudWidgets::Fill(GameObject& o, float left, float bottom, float right, float top) {
  auto& r = *o.GetComponent<RectTransform>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  // With the pivot in the middle, uneven margins shift the centre by half their difference. In a
  // parent 200 wide, left 10 and right 30 give a width of 160 and a shift of -10, so the object
  // spans 10 to 170.
  r.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  r.sizeDelta = {-(left + right), -(bottom + top)};
  return r;
}

// Null means either no library or no such sprite, so callers must check the result.
const engine::Sprite* HudWidgets::Find(std::string_view name) const {
  return sprites_ ? sprites_->Find(name) : nullptr;
}

std::string HudWidgets::Icon(std::string_view what) const {
  const std::string_view kit = HudSprites::KitIconName(what);
  // The kit icon wins only if this library holds it. "shop" gives "icon_cart" when registered and
  // "hud/icon_shop" otherwise; "power" has no kit name and always gives "hud/icon_power".
  if (!kit.empty() && Find(kit)) return std::string(kit);
  return HudSprites::IconName(what);
}

GameObject& HudWidgets::Node(std::string name, Transform* parent) const {
  GameObject& o = engine::ui::UiFactory::CreateObject(scene_, std::move(name), parent);
  Fill(o);
  return o;
}

// The 100x100 size is provisional until the caller uses Place or Fill. An empty sprite name asks
// for a flat colour on purpose, as the dialog's backdrop and rule do.
Image& HudWidgets::Picture(std::string name, Transform* parent, std::string_view sprite, Color color) const {
  Image& img = engine::ui::UiFactory::CreateImage(scene_, std::move(name), parent, color, {}, {100, 100});
  if (const engine::Sprite* s = sprite.empty() ? nullptr : Find(sprite)) {
    img.SetSprite(s);
    // A border marks a frame, which is sliced and may take any shape. Without one the picture is
    // drawn simply and keeps its proportions, so icons are not distorted.
    img.type = s->border > 0 ? engine::ui::ImageType::Sliced : engine::ui::ImageType::Simple;
    img.preserveAspect = s->border <= 0;
  }
  return img;
}

Text& HudWidgets::Label(std::string name, Transform* parent, std::string text, int size, Color color,
                        TextAnchor align) const {
  Text& t = engine::ui::UiFactory::CreateText(scene_, std::move(name), parent, std::move(text), size, {}, {100, 40},
                                              align, color);
  return t;
}

// Keeps the text on one line and shrinks it between minSize and the current font size. Set
// fontSize first: the maximum is copied here and does not follow later changes.
void HudWidgets::ShrinkToFit(Text& t, int minSize) {
  t.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = minSize;
  t.resizeTextMaxSize = t.fontSize;
}

// Unlike ShrinkToFit, this wraps at the box's width and shrinks only within the same kind of
// limits, so the box needs its final width and height.
void HudWidgets::Paragraph(Text& t, int minSize) {
  t.horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  t.lineSpacing = 1.2f;
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = minSize;
  t.resizeTextMaxSize = t.fontSize;
}

Button& HudWidgets::RoundButton(std::string name, Transform* parent, std::string label, std::string_view icon,
                                Color color, engine::Key key, std::string keyLabel, float diameter) const {
  Image& disc = Picture(std::move(name), parent, HudSprites::kCircle, color);
  Place(disc.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {diameter, diameter});
  auto& button = disc.gameObject().AddComponent<Button>();
  button.targetGraphic = &disc;
  Image& ring = Picture("Ring", &disc.transform(), HudSprites::kRing, Color(1, 1, 1, 0.85f));
  // Decorations ignore raycasts so that the disc, which carries the Button, receives the press.
  ring.raycastTarget = false;
  Fill(ring.gameObject());
  Image& pic = Picture("Icon", &disc.transform(), Icon(icon), Color::white());
  pic.raycastTarget = false;
  Place(pic.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {diameter * 0.5f, diameter * 0.5f});

  // The label sits below the disc, wider than it so five characters fit.
  Image& pill = Picture("LabelBack", &disc.transform(), HudSprites::kPill, Color(0, 0, 0, 0.62f));
  pill.raycastTarget = false;
  const float labelWidth = diameter + 24;
  // Hangs from the disc's bottom edge with a gap of 6. The height of 40 is twice the pill's
  // border, which keeps its ends round.
  Place(pill.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, -6}, {labelWidth, 40});
  Text& text = Label("Label", &pill.transform(), std::move(label), 26, Color::white());
  Fill(text.gameObject(), 8, 0, 8, 0);
  // The badge's right edge lands 12 beyond the disc, and its centre lies 0.12 of the diameter
  // below the top. Key::Unknown means neither shortcut nor badge.
  if (key != engine::Key::Unknown) KeyHint(button, key, std::move(keyLabel), {12, -diameter * 0.12f});
  return button;
}

Button& HudWidgets::TileButton(std::string name, Transform* parent, std::string label, std::string_view icon,
                               float side) const {
  Image& tile = Picture(std::move(name), parent, HudSprites::kPanel, kGlass);
  Place(tile.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side, side});
  auto& button = tile.gameObject().AddComponent<Button>();
  button.targetGraphic = &tile;
  Image& pic = Picture("Icon", &tile.transform(), Icon(icon), Color::white());
  pic.raycastTarget = false;
  // For a side of 100 the icon spans 12 to 60 from the top and the label 62 to 94. The label's
  // height is fixed at 32, so below a side of about 95 the two would overlap.
  const float iconSide = side * 0.48f;
  Place(pic.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -side * 0.12f}, {iconSide, iconSide});
  Text& text = Label("Label", &tile.transform(), std::move(label), 24, Color::white());
  Place(text.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, side * 0.06f}, {side - 8, 32});
  return button;
}

// The height in size should be at least 40, twice the pill sprite's border, for properly round
// ends. The text keeps 16 clear on both sides.
Button& HudWidgets::PillButton(std::string name, Transform* parent, std::string label, Color color, Vector2 size,
                               int fontSize) const {
  Image& back = Picture(std::move(name), parent, HudSprites::kPill, color);
  Place(back.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  auto& button = back.gameObject().AddComponent<Button>();
  button.targetGraphic = &back;
  Text& text = Label("Text", &back.transform(), std::move(label), fontSize, Color::white());
  Fill(text.gameObject(), 16, 0, 16, 0);
  return button;
}

// Adds no shortcut of its own; a caller that wants a key uses KeyHint on the returned button.
Button& HudWidgets::CloseButton(std::string name, Transform* parent, float diameter) const {
  Image& disc = Picture(std::move(name), parent, HudSprites::kCircle, Color(0.85f, 0.27f, 0.23f, 1));
  Place(disc.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {diameter, diameter});
  auto& button = disc.gameObject().AddComponent<Button>();
  button.targetGraphic = &disc;
  Image& pic = Picture("Icon", &disc.transform(), Icon("close"), Color::white());
  pic.raycastTarget = false;
  Place(pic.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {diameter * 0.55f, diameter * 0.55f});
  return button;
}

void HudWidgets::KeyHint(Button& button, engine::Key key, std::string keyLabel, Vector2 at) const {
  // The shortcut is added before the label check, so an empty keyLabel gives a working key without
  // a badge.
  button.gameObject().AddComponent<KeyShortcut>().key = key;
  if (keyLabel.empty()) return;
  // Latin key names run about 0.6 em per letter at this size.
  constexpr int kFont = 22;
  // Measured before keyLabel is moved into the text below. "E" gives 39.64 and is raised to the
  // minimum of 44; "Enter" gives 5 * 22 * 0.62 + 26 = 94.2.
  const float width = std::max(44.0f, static_cast<float>(keyLabel.size()) * kFont * 0.62f + 26);
  Image& badge = Picture("KeyHint", &button.transform(), HudSprites::kPill, Color(1, 1, 1, 0.95f));
  badge.raycastTarget = false;
  Place(badge.gameObject(), {1, 1}, {1, 0.5f}, at, {width, 40});
  Text& text = Label("Key", &badge.transform(), std::move(keyLabel), kFont, kInk);
  Fill(text.gameObject(), 4, 0, 4, 0);
}

engine::ui::Slider& HudWidgets::SliderBar(std::string name, Transform* parent, Color fill, Vector2 size) const {
  auto& slider = engine::ui::UiFactory::CreateSlider(scene_, std::move(name), parent, {}, size);
  slider.minValue = 0;
  slider.maxValue = 1;
  Transform& root = slider.transform();
  // Restyles one part of the factory's slider, found by its path. A path that is not found is
  // skipped, and without the sprite the part still gets its colour. The paths must match the
  // object names CreateSlider uses.
  const auto skin = [&](const char* path, std::string_view sprite, Color c) {
    if (Transform* t = root.Find(path))
      if (auto* img = t->gameObject().GetComponent<Image>()) {
        img->color = c;
        if (const engine::Sprite* s = Find(sprite)) {
          img->SetSprite(s);
          img->type = s->border > 0 ? engine::ui::ImageType::Sliced : engine::ui::ImageType::Simple;
        }
      }
  };
  skin("Background", HudSprites::kBar, Color(0.80f, 0.78f, 0.74f, 1));
  skin("Fill Area/Fill", HudSprites::kBar, fill);
  skin("Handle Slide Area/Handle", HudSprites::kCircle, Color::white());
  // A soft ring makes the white knob readable on the light card.
  if (Transform* h = root.Find("Handle Slide Area/Handle")) {
    // As a child of the handle, the ring moves along with the knob.
    Image& ring = Picture("Ring", h, HudSprites::kRing, Color(0.3f, 0.3f, 0.3f, 0.6f));
    ring.raycastTarget = false;
    Fill(ring.gameObject());
  }
  return slider;
}

// Returns the full-size backdrop, which carries the name and is what callers show or hide. The
// visible card is its child "Frame", and content belongs there.
GameObject& HudWidgets::Dialog(std::string name, Transform* parent, std::string title, Vector2 size) const {
  Image& backdrop = Picture(std::move(name), parent, "", kBackdrop);
  Fill(backdrop.gameObject());
  Image& card = Picture("Frame", &backdrop.transform(), HudSprites::kPanel, kCard);
  Place(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  Text& heading = Label("Title", &card.transform(), std::move(title), 46, kInk);
  // Leaves 120 free on each side of the title for buttons in the card's top corners.
  Place(heading.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -28}, {size.x - 240, 64});
  // The rule hangs under the title so that the card's own children stay
  // title first, content second.
  Image& rule = Picture("Rule", &heading.transform(), "", Color(0, 0, 0, 0.10f));
  rule.raycastTarget = false;
  // The rule starts 28 + 64 + 14 = 106 below the card's top and is 3 thick, so content should
  // begin below 109.
  Place(rule.gameObject(), {0.5f, 0}, {0.5f, 1}, {0, -14}, {size.x - 64, 3});
  // Every dialog takes its place on the modal stack when it shows.
  backdrop.gameObject().AddComponent<ModalPanel>();
  // The dialog is handed over hidden; activating the returned object shows it.
  backdrop.gameObject().SetActive(false);
  return backdrop.gameObject();
}

}  // namespace game
