#include "game/art/IconFactory.h"

#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "game/art/IconPainter.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::Vector2;
using S = IconShape;
using V = Vector2;

namespace {

constexpr float kOutline = 3.5f;

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::white(), t); }
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A coloured part of a product icon.
struct Layer {
  S shape;
  Color color;
};

std::shared_ptr<engine::Image> Paint(const std::vector<Layer>& layers, bool shadow) {
  auto img = std::make_shared<engine::Image>(IconFactory::kSize, IconFactory::kSize);
  IconPainter p(*img);
  if (shadow) p.Fill(S::Ellipse({64, 118}, {34, 6}), Color(0, 0, 0, 0.18f));
  // Outline first: every part grown, in ink; then the parts themselves.
  for (const Layer& l : layers)
    p.Fill(l.shape.Grown(kOutline), Color(Palette::Ink.r, Palette::Ink.g, Palette::Ink.b, 0.9f));
  for (const Layer& l : layers) p.Fill(l.shape, l.color);
  return img;
}

std::vector<Layer> ProductLayers(const ProductLook& look) {
  const Color body = look.body, accent = look.accent, label = look.label;
  const Color shine(1, 1, 1, 0.35f);
  std::vector<Layer> L;
  switch (look.kind) {
    case ProductKind::Bottle:
      L.push_back({S::Rect(54, 18, 74, 50, 4), body});
      L.push_back({S::Rect(42, 44, 86, 116, 14), body});
      L.push_back({S::Rect(51, 10, 77, 24, 4), accent});
      L.push_back({S::Rect(42, 66, 86, 94, 0), label});
      L.push_back({S::Rect(42, 76, 86, 80, 0), Darker(accent, 0.9f)});
      L.push_back({S::Rect(48, 50, 54, 108, 3), shine});
      break;
    case ProductKind::Carton:
      L.push_back({S::Polygon({{38, 46}, {64, 22}, {90, 46}}), Darker(body, 0.92f)});
      L.push_back({S::Rect(60, 12, 68, 26, 1), Darker(body, 0.85f)});
      L.push_back({S::Rect(38, 44, 90, 116, 3), body});
      L.push_back({S::Rect(38, 46, 90, 56, 0), accent});
      L.push_back({S::Rect(46, 66, 82, 104, 6), label});
      L.push_back({S::Circle({64, 85}, 9), accent});
      break;
    case ProductKind::Can:
      L.push_back({S::Rect(40, 20, 88, 114, 10), body});
      L.push_back({S::Ellipse({64, 22}, {22, 6}), accent});
      L.push_back({S::Rect(40, 52, 88, 82, 0), label});
      L.push_back({S::Rect(42, 108, 86, 114, 3), Darker(accent, 0.8f)});
      L.push_back({S::Rect(46, 30, 52, 104, 3), shine});
      break;
    case ProductKind::Box:
      L.push_back({S::Rect(28, 14, 100, 116, 4), body});
      L.push_back({S::Rect(28, 14, 100, 34, 4), accent});
      L.push_back({S::Rect(38, 46, 90, 96, 6), label});
      L.push_back({S::Circle({64, 70}, 15), accent});
      L.push_back({S::Circle({64, 70}, 7), Lighter(accent, 0.5f)});
      break;
    case ProductKind::Fruit:
      L.push_back({S::Line({64, 34}, {68, 16}, 6), Palette::WoodDark});
      L.push_back({S::Ellipse({82, 22}, {16, 8}).Rotated({82, 22}, -25), accent});
      L.push_back({S::Circle({64, 74}, 40), body});
      L.push_back({S::Ellipse({48, 60}, {9, 14}).Rotated({48, 60}, 25), Color(1, 1, 1, 0.4f)});
      break;
    case ProductKind::Jar:
      L.push_back({S::Rect(36, 40, 92, 116, 12), body});
      L.push_back({S::Rect(32, 22, 96, 44, 5), accent});
      L.push_back({S::Rect(36, 60, 92, 96, 0), label});
      L.push_back({S::Circle({64, 78}, 11), Darker(body, 0.85f)});
      L.push_back({S::Rect(42, 48, 48, 108, 3), shine});
      break;
    case ProductKind::Bag:
      L.push_back({S::Rect(30, 22, 98, 112, 14), body});
      for (int i = 0; i < 6; ++i) {
        const float x = 33 + 11.0f * static_cast<float>(i);
        L.push_back({S::Polygon({{x, 22}, {x + 5.5f, 12}, {x + 11, 22}}), accent});
        L.push_back({S::Polygon({{x, 112}, {x + 5.5f, 122}, {x + 11, 112}}), accent});
      }
      L.push_back({S::Ellipse({64, 68}, {24, 20}), label});
      L.push_back({S::Ellipse({64, 68}, {12, 10}), accent});
      break;
  }
  return L;
}

// HUD glyphs: white parts with an ink outline.
using Glyph = std::vector<S>;

Glyph Hand() {
  Glyph g;
  g.push_back(S::Rect(40, 60, 92, 112, 16));
  const float xs[4] = {44, 57, 70, 83};
  const float tops[4] = {36, 24, 26, 36};
  for (int i = 0; i < 4; ++i) g.push_back(S::Line({xs[i] + 2, tops[i]}, {xs[i] + 2, 72}, 11));
  g.push_back(S::Line({30, 64}, {44, 86}, 12));
  return g;
}

Glyph BoxShape(float y0) {
  Glyph g;
  g.push_back(S::Rect(26, y0, 102, y0 + 52, 4).Minus(S::Rect(32, y0 + 6, 96, y0 + 46, 2)));
  g.push_back(S::Rect(26, y0, 102, y0 + 10, 2));
  g.push_back(S::Rect(58, y0, 70, y0 + 22, 1));
  return g;
}

Glyph Arrow(V from, V to, float width) {
  Glyph g;
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  const V back{to.x - ux * width * 1.6f, to.y - uy * width * 1.6f};
  g.push_back(S::Line(from, back, width));
  g.push_back(S::Polygon({{to.x, to.y},
                          {back.x - uy * width * 1.4f, back.y + ux * width * 1.4f},
                          {back.x + uy * width * 1.4f, back.y - ux * width * 1.4f}}));
  return g;
}

void Add(Glyph& g, const Glyph& more) { g.insert(g.end(), more.begin(), more.end()); }

Glyph RotateArrow(bool left) {
  Glyph g;
  // A three-quarter circle with its head at the top, pointing the turn's way.
  if (left) {
    g.push_back(S::Arc({64, 68}, 34, 12, -60, 200));
    g.push_back(S::Polygon({{18, 58}, {44, 58}, {30, 84}}).Rotated({30, 68}, 10));
  } else {
    g.push_back(S::Arc({64, 68}, 34, 12, -20, 240));
    g.push_back(S::Polygon({{84, 58}, {110, 58}, {98, 84}}).Rotated({98, 68}, -10));
  }
  return g;
}

Glyph Speaker() {
  Glyph g;
  g.push_back(S::Polygon({{20, 50}, {38, 50}, {62, 28}, {62, 100}, {38, 78}, {20, 78}}));
  return g;
}

Glyph Note() {
  Glyph g;
  g.push_back(S::Ellipse({42, 92}, {14, 11}).Rotated({42, 92}, -20));
  g.push_back(S::Ellipse({88, 82}, {14, 11}).Rotated({88, 82}, -20));
  g.push_back(S::Line({54, 90}, {54, 30}, 8));
  g.push_back(S::Line({100, 80}, {100, 20}, 8));
  g.push_back(S::Polygon({{50, 26}, {104, 14}, {104, 30}, {50, 42}}));
  return g;
}

Glyph Slash() {
  Glyph g;
  g.push_back(S::Line({22, 22}, {106, 106}, 10));
  return g;
}

Glyph Cross(float size) {
  Glyph g;
  g.push_back(S::Line({64 - size, 64 - size}, {64 + size, 64 + size}, 14));
  g.push_back(S::Line({64 - size, 64 + size}, {64 + size, 64 - size}, 14));
  return g;
}

Glyph Gear() {
  S teeth = S::Circle({64, 64}, 34);
  for (int i = 0; i < 8; ++i)
    teeth = teeth.Union(S::Rect(56, 14, 72, 40, 3).Rotated({64, 64}, 45.0f * static_cast<float>(i)));
  return {teeth.Minus(S::Circle({64, 64}, 14))};
}

Glyph Question() {
  Glyph g;
  g.push_back(S::Arc({64, 46}, 22, 13, 180, 400));
  g.push_back(S::Line({64, 68}, {64, 80}, 13));
  g.push_back(S::Circle({64, 102}, 8));
  return g;
}

Glyph Build(std::string_view name) {
  Glyph g;
  if (name == "icon_interact") return Hand();
  if (name == "icon_empty_hand") {
    g = Hand();
    g.push_back(S::Ring({96, 96}, 17, 7));
    g.push_back(S::Line({84, 108}, {108, 84}, 7));
    return g;
  }
  if (name == "icon_pickup") {
    g = BoxShape(66);
    Add(g, Arrow({64, 58}, {64, 8}, 12));
    return g;
  }
  if (name == "icon_drop") {
    g = BoxShape(66);
    Add(g, Arrow({64, 6}, {64, 60}, 12));
    return g;
  }
  if (name == "icon_unpack") {
    g.push_back(S::Rect(30, 62, 98, 114, 4).Minus(S::Rect(36, 68, 92, 108, 2)));
    g.push_back(S::Polygon({{30, 62}, {14, 42}, {22, 36}, {42, 62}}));
    g.push_back(S::Polygon({{98, 62}, {114, 42}, {106, 36}, {86, 62}}));
    Add(g, Arrow({64, 72}, {64, 14}, 12));
    return g;
  }
  if (name == "icon_rotate_left") return RotateArrow(true);
  if (name == "icon_rotate_right") return RotateArrow(false);
  if (name == "icon_place") {
    Add(g, Arrow({64, 10}, {64, 72}, 12));
    g.push_back(S::Rect(20, 90, 108, 102, 5));
    g.push_back(S::Rect(30, 108, 98, 116, 4));
    return g;
  }
  if (name == "icon_move") {
    Add(g, Arrow({64, 64}, {64, 10}, 10));
    Add(g, Arrow({64, 64}, {64, 118}, 10));
    Add(g, Arrow({64, 64}, {10, 64}, 10));
    Add(g, Arrow({64, 64}, {118, 64}, 10));
    return g;
  }
  if (name == "icon_fill_shelf") {
    for (float y : {44.0f, 80.0f, 116.0f}) g.push_back(S::Rect(14, y - 6, 114, y, 2));
    g.push_back(S::Rect(14, 14, 20, 116, 2));
    g.push_back(S::Rect(108, 14, 114, 116, 2));
    for (float x : {30.0f, 52.0f}) g.push_back(S::Rect(x, 18, x + 16, 38, 3));
    for (float x : {30.0f, 52.0f, 74.0f}) g.push_back(S::Rect(x, 54, x + 16, 74, 3));
    Add(g, Arrow({92, 104}, {92, 84}, 9));
    return g;
  }
  if (name == "icon_price_tag") {
    g.push_back(S::Polygon({{16, 64}, {46, 30}, {110, 30}, {110, 98}, {46, 98}}).Minus(S::Circle({42, 64}, 8)));
    return g;
  }
  if (name == "icon_settings") return Gear();
  if (name == "icon_tutorial") return Question();
  if (name == "icon_eraser") {
    g.push_back(
        S::Rect(24, 46, 104, 82, 8).Rotated({64, 64}, -35).Minus(S::Rect(58, 40, 62, 88).Rotated({64, 64}, -35)));
    g.push_back(S::Rect(20, 108, 108, 114, 3));
    return g;
  }
  if (name == "icon_sound_on") {
    g = Speaker();
    g.push_back(S::Arc({62, 64}, 22, 8, -50, 50));
    g.push_back(S::Arc({62, 64}, 40, 8, -50, 50));
    return g;
  }
  if (name == "icon_sound_off") {
    g = Speaker();
    g.push_back(S::Line({78, 48}, {108, 80}, 9));
    g.push_back(S::Line({78, 80}, {108, 48}, 9));
    return g;
  }
  if (name == "icon_music") return Note();
  if (name == "icon_music_off") {
    g = Note();
    Add(g, Slash());
    return g;
  }
  if (name == "icon_cart") {
    g.push_back(S::Line({10, 26}, {28, 26}, 9));
    g.push_back(S::Polygon({{26, 34}, {112, 34}, {100, 78}, {38, 78}})
                    .Minus(S::Polygon({{38, 44}, {98, 44}, {92, 68}, {44, 68}})));
    g.push_back(S::Line({26, 26}, {42, 92}, 9));
    g.push_back(S::Line({42, 92}, {100, 92}, 9));
    g.push_back(S::Circle({48, 108}, 9));
    g.push_back(S::Circle({94, 108}, 9));
    return g;
  }
  if (name == "icon_brush") {
    g.push_back(S::Line({100, 18}, {66, 64}, 12));
    g.push_back(S::Rect(50, 60, 76, 74, 3).Rotated({63, 67}, 36));
    g.push_back(S::Polygon({{52, 70}, {70, 84}, {52, 108}, {22, 112}, {34, 88}}));
    return g;
  }
  if (name == "icon_leave") {
    g.push_back(S::Rect(16, 14, 70, 114, 4).Minus(S::Rect(26, 24, 60, 114)));
    g.push_back(S::Polygon({{26, 24}, {56, 34}, {56, 112}, {26, 114}}));
    Add(g, Arrow({64, 64}, {118, 64}, 12));
    return g;
  }
  if (name == "icon_close") return Cross(34);
  if (name == "icon_computer") {
    g.push_back(S::Rect(14, 18, 114, 88, 6).Minus(S::Rect(24, 28, 104, 78, 2)));
    g.push_back(S::Rect(56, 86, 72, 104));
    g.push_back(S::Rect(36, 102, 92, 112, 4));
    return g;
  }
  if (name == "icon_scan") {
    const float xs[] = {22, 30, 36, 46, 52, 58, 68, 74, 84, 90, 100};
    const float ws[] = {4, 2, 6, 2, 3, 6, 2, 5, 2, 4, 6};
    for (int i = 0; i < 11; ++i) g.push_back(S::Rect(xs[i], 28, xs[i] + ws[i], 100));
    g.push_back(S::Rect(12, 60, 116, 66, 3));
    return g;
  }
  if (name == "icon_card") {
    g.push_back(S::Rect(12, 28, 116, 100, 10).Minus(S::Rect(12, 42, 116, 56)).Minus(S::Rect(24, 72, 60, 84, 3)));
    return g;
  }
  if (name == "icon_lock") {
    g.push_back(S::Arc({64, 50}, 22, 11, 180, 360));
    g.push_back(S::Line({42, 50}, {42, 62}, 11));
    g.push_back(S::Line({86, 50}, {86, 62}, 11));
    g.push_back(S::Rect(28, 58, 100, 114, 8).Minus(S::Circle({64, 80}, 8)).Minus(S::Rect(61, 80, 67, 100, 2)));
    return g;
  }
  return g;
}

}  // namespace

std::shared_ptr<engine::Image> IconFactory::ProductIcon(const ProductLook& look) {
  return Paint(ProductLayers(look), true);
}

const std::vector<std::string>& IconFactory::UiIconNames() {
  static const std::vector<std::string> kNames = {
      "icon_interact", "icon_pickup",     "icon_drop",       "icon_unpack",    "icon_rotate_left", "icon_rotate_right",
      "icon_place",    "icon_move",       "icon_fill_shelf", "icon_price_tag", "icon_settings",    "icon_tutorial",
      "icon_eraser",   "icon_empty_hand", "icon_sound_on",   "icon_sound_off", "icon_music",       "icon_music_off",
      "icon_cart",     "icon_brush",      "icon_leave",      "icon_close",     "icon_computer",    "icon_scan",
      "icon_card",     "icon_lock"};
  return kNames;
}

std::shared_ptr<engine::Image> IconFactory::UiIcon(std::string_view name) {
  bool known = false;
  for (const std::string& n : UiIconNames()) known = known || n == name;
  if (!known) return nullptr;
  std::vector<Layer> layers;
  for (S& s : Build(name)) layers.push_back({std::move(s), Palette::White});
  return Paint(layers, false);
}

const engine::Sprite& IconFactory::RegisterProduct(engine::SpriteLibrary& library, std::string iconName,
                                                   const ProductLook& look) {
  return library.AddImage(std::move(iconName), ProductIcon(look));
}

void IconFactory::RegisterUiIcons(engine::SpriteLibrary& library) {
  for (const std::string& n : UiIconNames()) library.AddImage(n, UiIcon(n));
}

}  // namespace game
