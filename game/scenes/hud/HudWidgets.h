#pragma once

#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class GameObject;
class Scene;
class SpriteLibrary;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The HUD's building blocks, in one look: dark glass for the always-on HUD,
// light cards for dialogs, round action buttons with an icon, a label and a
// key hint. Positions are canvas units of the 1920x1080 reference.
class HudWidgets {
 public:
  // Colours of the look.
  static constexpr engine::Color kGlass{0.07f, 0.08f, 0.10f, 0.74f};
  static constexpr engine::Color kCard{0.98f, 0.97f, 0.94f, 1};
  static constexpr engine::Color kInk{0.16f, 0.15f, 0.13f, 1};
  static constexpr engine::Color kInkSoft{0.36f, 0.33f, 0.30f, 1};
  static constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};

  HudWidgets(engine::Scene& scene, const engine::SpriteLibrary* sprites) : scene_(scene), sprites_(sprites) {}

  // Anchors and pivot at one point of the parent, then position and size.
  static engine::ui::RectTransform& Place(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 pivot,
                                          engine::Vector2 pos, engine::Vector2 size);
  // Stretched over the parent, inset by the given margins.
  static engine::ui::RectTransform& Fill(engine::GameObject& o, float left = 0, float bottom = 0, float right = 0,
                                         float top = 0);
  // A single-line text that shrinks (down to minSize) rather than spill out of its box.
  static void ShrinkToFit(engine::ui::Text& t, int minSize);
  // A paragraph that wraps and, if a text runs long, shrinks a little.
  static void Paragraph(engine::ui::Text& t, int minSize);

  const engine::Sprite* Find(std::string_view name) const;
  // The sprite name of an icon (HudSprites::kIcons): the art kit's where it
  // has one, else the HUD's own drawing.
  std::string Icon(std::string_view what) const;
  engine::Scene& scene() const { return scene_; }

  // A plain object with a RectTransform, stretched over its parent.
  engine::GameObject& Node(std::string name, engine::Transform* parent) const;
  // An image with a sprite (nine-sliced when the sprite has a border); a
  // missing sprite leaves a plain colour.
  engine::ui::Image& Picture(std::string name, engine::Transform* parent, std::string_view sprite,
                             engine::Color color) const;
  engine::ui::Text& Label(std::string name, engine::Transform* parent, std::string text, int size, engine::Color color,
                          engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter) const;

  // A round context button: a coloured disc with a white icon, its label in a
  // pill below and the desktop key in a badge at its top right. The button's
  // rectangle is the disc.
  engine::ui::Button& RoundButton(std::string name, engine::Transform* parent, std::string label, std::string_view icon,
                                  engine::Color color, engine::Key key, std::string keyLabel, float diameter) const;
  // A square HUD tile with an icon over its label.
  engine::ui::Button& TileButton(std::string name, engine::Transform* parent, std::string label, std::string_view icon,
                                 float side) const;
  // A rounded text button for dialogs.
  engine::ui::Button& PillButton(std::string name, engine::Transform* parent, std::string label, engine::Color color,
                                 engine::Vector2 size, int fontSize = 34) const;
  // A round close button with an "X".
  engine::ui::Button& CloseButton(std::string name, engine::Transform* parent, float diameter) const;
  // A KeyShortcut for key on the button, and a small badge showing keyLabel
  // whose right end sits at `at` (relative to the button's top-right corner),
  // so a long key name grows inwards.
  void KeyHint(engine::ui::Button& button, engine::Key key, std::string keyLabel, engine::Vector2 at) const;
  // A slider of 0..1 with a rounded track, a coloured fill and a round knob.
  engine::ui::Slider& SliderBar(std::string name, engine::Transform* parent, engine::Color fill,
                                engine::Vector2 size) const;

  // A dialog: a full-screen backdrop named `name` (hidden) holding a centred
  // card "Frame" of the given size with a title at the top. Returns the root;
  // the card is its child 0 and the title the card's child 0.
  engine::GameObject& Dialog(std::string name, engine::Transform* parent, std::string title,
                             engine::Vector2 size) const;

 private:
  engine::Scene& scene_;
  const engine::SpriteLibrary* sprites_;
};

}  // namespace game
