#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Image;
class Joystick;
class LookPad;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;

// Builds the usual widget hierarchies in code, the way scene builders need
// them. Every object gets a RectTransform centred in its parent at pos with
// the given size (canvas units); change the anchors afterwards as needed.
class UiFactory {
 public:
  struct ScrollView {
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;  // a vertical layout that grows with its rows
    Scrollbar* scrollbar = nullptr;
  };

  // A root canvas scaled from 1920x1080, covering the window.
  static Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  static GameObject& CreateObject(Scene& scene, std::string name, Transform* parent, Vector2 pos = {},
                                  Vector2 size = {100, 100});
  static Image& CreateImage(Scene& scene, std::string name, Transform* parent, Color color, Vector2 pos, Vector2 size);
  static Text& CreateText(Scene& scene, std::string name, Transform* parent, std::string text, int fontSize,
                          Vector2 pos, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter,
                          Color color = Color::black());
  // An image with a Button and a centred child label named "Text".
  static Button& CreateButton(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 pos,
                              Vector2 size);
  // A field with children "Placeholder" and "Text".
  static InputField& CreateInputField(Scene& scene, std::string name, Transform* parent, std::string placeholder,
                                      Vector2 pos, Vector2 size, ContentType type = ContentType::Standard);
  // Children "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
  static Slider& CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size);
  // Children "Background/Checkmark" and "Label".
  static Toggle& CreateToggle(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 pos,
                              Vector2 size);
  // Children "Viewport/Content" and "Scrollbar Vertical/Sliding Area/Handle".
  static ScrollView CreateScrollView(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size);
  // A round-ish background with a knob child "Handle".
  static Joystick& CreateJoystick(Scene& scene, std::string name, Transform* parent, Vector2 pos, float diameter);
  // A white disc with a soft edge, for round widgets.
  static Sprite CircleSprite(int diameter = 128);
  // An invisible touch surface.
  static LookPad& CreateLookPad(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size);
};

}  // namespace engine::ui
