/*
 * Assembles widget trees in layers: a bare object with a rectangle, an image or text on such an
 * object, and composite widgets made of those. Sliders, toggles and scroll views create and place
 * their parts first, then add the controlling component and link it to them. Sibling order
 * matters, because layout lists children in order and raycasts search from the back, so a later
 * child is hit before an earlier one. The returned references and pointers refer to components on
 * the created objects.
 */
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// The object must already have a RectTransform, since the result is dereferenced without a check.
RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }

// Returns the rectangle so that callers can change anchors or insets after stretching it.
RectTransform& Stretched(GameObject& o) {
  RectTransform& r = Rt(o);
  r.Stretch();
  return r;
}

}  // namespace

Canvas& UiFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& o = scene.Create(std::move(name));
  // Layout skips a canvas object that has no rectangle, and its whole subtree with it.
  o.AddComponent<RectTransform>();
  auto& canvas = o.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  o.AddComponent<CanvasScaler>();
  return canvas;
}

GameObject& UiFactory::CreateObject(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject& o = scene.Create(std::move(name), parent);
  auto& r = o.AddComponent<RectTransform>();
  r.anchoredPosition = pos;
  // Layout adds sizeDelta to the parent's size times the anchor span. It is the plain size while
  // the two anchors coincide, and becomes a difference once they are moved apart.
  r.sizeDelta = size;
  return o;
}

Image& UiFactory::CreateImage(Scene& scene, std::string name, Transform* parent, Color color, Vector2 pos,
                              Vector2 size) {
  GameObject& o = CreateObject(scene, std::move(name), parent, pos, size);
  auto& img = o.AddComponent<Image>();
  img.color = color;
  return img;
}

Text& UiFactory::CreateText(Scene& scene, std::string name, Transform* parent, std::string text, int fontSize,
                            Vector2 pos, Vector2 size, TextAnchor alignment, Color color) {
  GameObject& o = CreateObject(scene, std::move(name), parent, pos, size);
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  return t;
}

Button& UiFactory::CreateButton(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 pos,
                                Vector2 size) {
  Image& bg = CreateImage(scene, std::move(name), parent, Color::white(), pos, size);
  auto& b = bg.gameObject().AddComponent<Button>();
  b.targetGraphic = &bg;
  // Text switches off its own raycastTarget, so the label does not catch presses meant for the
  // background that carries the Button.
  Text& t = CreateText(scene, "Text", &bg.transform(), std::move(label), 32, {}, {}, TextAnchor::MiddleCenter,
                       Color(0.2f, 0.2f, 0.2f));
  Stretched(t.gameObject());
  return b;
}

InputField& UiFactory::CreateInputField(Scene& scene, std::string name, Transform* parent, std::string placeholder,
                                        Vector2 pos, Vector2 size, ContentType type) {
  Image& bg = CreateImage(scene, std::move(name), parent, Color::white(), pos, size);
  auto& field = bg.gameObject().AddComponent<InputField>();
  field.targetGraphic = &bg;
  field.contentType = type;
  // Half the field's height, rounded down: a height of 45 gives size 22.
  const int fontSize = static_cast<int>(size.y * 0.5f);
  Text& ph = CreateText(scene, "Placeholder", &bg.transform(), std::move(placeholder), fontSize, {}, {},
                        TextAnchor::MiddleLeft, Color(0.2f, 0.2f, 0.2f, 0.5f));
  RectTransform& pr = Stretched(ph.gameObject());
  // The maximum offsets are negative because they move inwards from the top right. The typed text
  // below gets the same insets, so it starts where the placeholder did.
  pr.SetOffsetMin({16, 6});
  pr.SetOffsetMax({-16, -6});
  Text& t =
      CreateText(scene, "Text", &bg.transform(), "", fontSize, {}, {}, TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.1f));
  // A long entry stays on one line instead of wrapping inside the field.
  t.horizontalOverflow = HorizontalWrapMode::Overflow;
  RectTransform& tr = Stretched(t.gameObject());
  tr.SetOffsetMin({16, 6});
  tr.SetOffsetMax({-16, -6});
  field.textComponent = &t;
  field.placeholder = &ph;
  field.SetTextWithoutNotify("");
  return field;
}

Slider& UiFactory::CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject& root = CreateObject(scene, std::move(name), parent, pos, size);
  Image& bg = CreateImage(scene, "Background", &root.transform(), Color(0.75f, 0.75f, 0.75f), {}, {});
  RectTransform& br = Stretched(bg.gameObject());
  // The track takes the middle half of the height: a slider 40 high gets a band from 10 to 30. The
  // fill area uses the same anchors so that the fill covers the track exactly.
  br.anchorMin = {0, 0.25f};
  br.anchorMax = {1, 0.75f};
  GameObject& fillArea = CreateObject(scene, "Fill Area", &root.transform());
  RectTransform& far = Stretched(fillArea);
  far.anchorMin = {0, 0.25f};
  far.anchorMax = {1, 0.75f};
  Image& fill = CreateImage(scene, "Fill", &fillArea.transform(), Color(0.2f, 0.6f, 1.0f), {}, {});
  Stretched(fill.gameObject());
  GameObject& handleArea = CreateObject(scene, "Handle Slide Area", &root.transform());
  RectTransform& har = Stretched(handleArea);
  // The handle is as wide as the slider is high, so the area is inset by half of that at both
  // ends. For a 300 by 40 slider it runs from 20 to 280, and a handle centred on either end just
  // reaches the slider's edge.
  har.SetOffsetMin({size.y * 0.5f, 0});
  har.SetOffsetMax({-size.y * 0.5f, 0});
  // The zero height is a difference: the anchors set below span the area's full height.
  Image& handle = CreateImage(scene, "Handle", &handleArea.transform(), Color::white(), {}, {size.y, 0});
  RectTransform& hr = Rt(handle.gameObject());
  hr.anchorMin = {0, 0};
  hr.anchorMax = {0, 1};
  auto& s = root.AddComponent<Slider>();
  s.fillRect = &Rt(fill.gameObject());
  s.handleRect = &hr;
  s.targetGraphic = &handle;
  // Comes after the rectangles are linked, so that fill and handle can be placed to match the
  // initial value.
  s.UpdateVisuals();
  return s;
}

Toggle& UiFactory::CreateToggle(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 pos,
                                Vector2 size) {
  GameObject& root = CreateObject(scene, std::move(name), parent, pos, size);
  Image& box =
      CreateImage(scene, "Background", &root.transform(), Color::white(), {size.y * 0.5f, 0}, {size.y, size.y});
  RectTransform& boxRt = Rt(box.gameObject());
  boxRt.anchorMin = boxRt.anchorMax = {0, 0.5f};
  Image& check = CreateImage(scene, "Checkmark", &box.transform(), Color(0.2f, 0.7f, 0.3f), {}, {});
  RectTransform& cr = Stretched(check.gameObject());
  cr.SetOffsetMin({8, 8});
  cr.SetOffsetMax({-8, -8});
  Text& t = CreateText(scene, "Label", &root.transform(), std::move(label), static_cast<int>(size.y * 0.6f), {}, {},
                       TextAnchor::MiddleLeft, Color::white());
  t.raycastTarget = true;  // the label is part of what a player taps
  RectTransform& tr = Stretched(t.gameObject());
  // The label starts 12 units after the box: at a height of 40, the box ends at 40 and the text
  // begins at 52.
  tr.SetOffsetMin({size.y + 12, 0});
  // The root has no graphic of its own, so raycasts meet the toggle through its box, check mark
  // and label.
  auto& toggle = root.AddComponent<Toggle>();
  toggle.targetGraphic = &box;
  toggle.graphic = &check;
  return toggle;
}

UiFactory::ScrollView UiFactory::CreateScrollView(Scene& scene, std::string name, Transform* parent, Vector2 pos,
                                                  Vector2 size) {
  ScrollView out;
  Image& bg = CreateImage(scene, std::move(name), parent, Color(1, 1, 1, 0.35f), pos, size);
  GameObject& root = bg.gameObject();
  const float barWidth = 24;
  GameObject& viewport = CreateObject(scene, "Viewport", &root.transform());
  RectTransform& vr = Stretched(viewport);
  vr.SetOffsetMax({-barWidth, 0});
  vr.pivot = {0, 1};
  // The mask narrows the clip for the content below it. Raycasts test that clip too, so rows
  // scrolled out of view cannot be hit.
  viewport.AddComponent<RectMask2D>();
  GameObject& content = CreateObject(scene, "Content", &viewport.transform(), {}, {0, 0});
  RectTransform& cr = Rt(content);
  // Content is tied to the viewport's top edge over its full width. With the pivot at the top,
  // added height extends downwards and the first row stays in place.
  cr.anchorMin = {0, 1};
  cr.anchorMax = {1, 1};
  cr.pivot = {0.5f, 1};
  auto& vlg = content.AddComponent<VerticalLayoutGroup>();
  // Rows are given the content's width but keep their own height. The fitter then sets the
  // content's height from the layout's preferred size: without padding, three rows of 40 with
  // spacing 8 need 136.
  vlg.childControlWidth = true;
  vlg.childControlHeight = false;
  vlg.childForceExpandWidth = true;
  vlg.childForceExpandHeight = false;
  vlg.spacing = 8;
  auto& fitter = content.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = FitMode::PreferredSize;
  Image& barBg = CreateImage(scene, "Scrollbar Vertical", &root.transform(), Color(0, 0, 0, 0.25f), {}, {});
  RectTransform& barRt = Rt(barBg.gameObject());
  barRt.anchorMin = {1, 0};
  barRt.anchorMax = {1, 1};
  barRt.pivot = {1, 0.5f};
  // The anchors coincide horizontally, so the width is all sizeDelta. Vertically they span the
  // parent, so zero means full height.
  barRt.sizeDelta = {barWidth, 0};
  GameObject& area = CreateObject(scene, "Sliding Area", &barBg.transform());
  Stretched(area);
  Image& handle = CreateImage(scene, "Handle", &area.transform(), Color(1, 1, 1, 0.9f), {}, {});
  Stretched(handle.gameObject());
  auto& bar = barBg.gameObject().AddComponent<Scrollbar>();
  bar.handleRect = &Rt(handle.gameObject());
  bar.targetGraphic = &handle;
  bar.direction = ScrollbarDirection::BottomToTop;
  auto& scroll = root.AddComponent<ScrollRect>();
  scroll.content = &cr;
  scroll.viewport = &vr;
  scroll.verticalScrollbar = &bar;
  scroll.horizontal = false;
  scroll.vertical = true;
  out.scroll = &scroll;
  out.viewport = &vr;
  out.content = &cr;
  out.scrollbar = &bar;
  return out;
}

Sprite UiFactory::CircleSprite(int diameter) {
  diameter = std::max(4, diameter);
  auto img = std::make_shared<engine::Image>(diameter, diameter);
  const float r = static_cast<float>(diameter) * 0.5f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      // Coverage falls from 1 to 0 over the last pixel before the radius, measured from pixel
      // centres. For diameter 4, pixel (0, 1) lies about 1.58 from the centre, giving 0.42 and an
      // alpha of 106, while the corner pixel gets 0.
      const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = img->pixel(x, y);
      // Colour stays white even where alpha is 0, so filtering at the rim does not blend in a dark
      // fringe.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(edge * 255.0f);
    }
  img->Touch();
  Sprite s;
  s.name = "UiCircle";
  s.image = img;
  s.pixels = Rect(0, 0, static_cast<float>(diameter), static_cast<float>(diameter));
  return s;
}

Joystick& UiFactory::CreateJoystick(Scene& scene, std::string name, Transform* parent, Vector2 pos, float diameter) {
  const Sprite circle = CircleSprite();
  Image& bg = CreateImage(scene, std::move(name), parent, Color(1, 1, 1, 0.3f), pos, {diameter, diameter});
  bg.sprite = circle;
  Image& knob =
      CreateImage(scene, "Handle", &bg.transform(), Color(1, 1, 1, 0.8f), {}, {diameter * 0.45f, diameter * 0.45f});
  knob.sprite = circle;
  // Touches on the knob must reach the background, which carries the Joystick.
  knob.raycastTarget = false;
  auto& stick = bg.gameObject().AddComponent<Joystick>();
  stick.handle = &Rt(knob.gameObject());
  return stick;
}

LookPad& UiFactory::CreateLookPad(Scene& scene, std::string name, Transform* parent, Vector2 pos, Vector2 size) {
  // Raycasts need a graphic but ignore its colour, so a fully transparent image still catches
  // touches.
  Image& surface = CreateImage(scene, std::move(name), parent, Color(1, 1, 1, 0), pos, size);
  return surface.gameObject().AddComponent<LookPad>();
}

}  // namespace engine::ui
