/*
 * Paints the HUD's frames and icons from simple shapes that are added to or cut from a canvas, and
 * files them as sprites by name. Register wraps each drawing function in an image whose size is
 * fixed at once but whose pixels are painted later, so the painting callbacks run after Register
 * has returned and must own what they capture. For icons it walks the header's name list and looks
 * each name up in a table of drawing functions.
 */
#include "game/scenes/hud/HudSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/render/SpriteLibrary.h"
#include "game/art/IconFactory.h"
#include "game/art/Palette.h"
#include "game/scenes/hud/IconCanvas.h"

namespace game {

using engine::Vector2;
using C = IconCanvas;

namespace {

// The icon drawings below use absolute coordinates laid out for this size, with the centre at (48,
// 48), so changing it alone would leave them off-centre.
constexpr int kIconSize = 96;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// An arrow head at angle deg of a circle, pointing along the circle
// (counter-clockwise on screen when ccw, else clockwise).
C::Shape ArcHead(Vector2 c, float r, float deg, bool ccw) {
  // The sine is negated because y grows downwards: 90 degrees gives (0, -1), the top of the
  // circle.
  const float a = deg * kDegToRad;
  const Vector2 radial(std::cos(a), -std::sin(a));
  // The direction in which radial moves as the angle grows: at 0 degrees radial is (1, 0) and this
  // is (0, -1), straight up, which is counter-clockwise.
  Vector2 tangent(-std::sin(a), -std::cos(a));
  if (!ccw) tangent = -tangent;
  const Vector2 at = c + radial * r;
  // The base reaches 17 to either side of the circle's line and the tip lies 20 ahead of it, so
  // the head is wider than the arcs of width 8 it ends.
  return C::Polygon({at + radial * 17, at + tangent * 20, at - radial * 17});
}

void Gear(C& g) {
  const Vector2 c(48, 48);
  g.Add(C::Circle(c, 27));
  // One upright tooth turned about the centre in steps of 45 degrees. It reaches down to y 30
  // while the disc's top edge is at 48 - 27 = 21, so the overlap leaves no gap at the root.
  for (int k = 0; k < 8; ++k) g.Add(C::Rotated(C::RoundRect({40, 8}, {56, 30}, 3), c, 45.0f * static_cast<float>(k)));
  g.Cut(C::Circle(c, 11));
}

void Book(C& g) {
  g.Add(C::Polygon({{8, 20}, {45, 27}, {45, 82}, {8, 75}}));
  g.Add(C::Polygon({{51, 27}, {88, 20}, {88, 75}, {51, 82}}));
  // The text lines follow the slant of their page: 4 units over 21, close to the page edge's 7
  // over 37. The right page mirrors the left.
  for (float y : {40.0f, 53.0f, 66.0f}) {
    g.Cut(C::Line({16, y - 4}, {37, y}, 4));
    g.Cut(C::Line({59, y}, {80, y - 4}, 4));
  }
}

void Music(C& g) {
  g.Add(C::Circle({29, 72}, 12));
  g.Add(C::Circle({69, 64}, 12));
  g.Add(C::Line({38, 72}, {38, 22}, 7));
  g.Add(C::Line({78, 64}, {78, 14}, 7));
  g.Add(C::Polygon({{35, 16}, {81, 8}, {81, 24}, {35, 32}}));
}

void Eraser(C& g) {
  const Vector2 c(48, 46);
  g.Add(C::Rotated(C::RoundRect({16, 32}, {80, 62}, 8), c, 35));
  // Turned by the same angle about the same point as the block, so the groove stays square across
  // it; the ground line below is not turned.
  g.Cut(C::Rotated(C::Line({42, 28}, {42, 66}, 5), c, 35));
  g.Add(C::Line({14, 86}, {82, 86}, 6));
}

void Hand(C& g) {
  g.Add(C::RoundRect({27, 44}, {71, 88}, 14));
  g.Add(C::Line({33, 50}, {33, 22}, 11));
  g.Add(C::Line({44, 46}, {44, 13}, 11));
  g.Add(C::Line({55, 46}, {55, 15}, 11));
  g.Add(C::Line({66, 50}, {66, 25}, 11));
  g.Add(C::Line({31, 70}, {15, 50}, 11));
}

void Cart(C& g) {
  g.Add(C::Line({8, 18}, {20, 18}, 7));
  g.Add(C::Line({20, 18}, {31, 64}, 7));
  g.Add(C::Polygon({{24, 28}, {88, 28}, {80, 58}, {30, 58}}));
  g.Cut(C::Line({46, 36}, {47, 50}, 4));
  g.Cut(C::Line({62, 36}, {61, 50}, 4));
  g.Add(C::Line({31, 66}, {80, 66}, 6));
  g.Add(C::Circle({37, 80}, 8));
  g.Add(C::Circle({74, 80}, 8));
}

void Roller(C& g) {
  g.Add(C::RoundRect({12, 12}, {72, 36}, 8));
  g.Add(C::Line({72, 24}, {84, 24}, 6));
  g.Add(C::Line({84, 24}, {84, 48}, 6));
  g.Add(C::Line({84, 48}, {48, 54}, 6));
  g.Add(C::Line({48, 54}, {48, 88}, 12));
}

void Tap(C& g) {
  g.Add(C::Ring({48, 48}, 32, 7));
  g.Add(C::Circle({48, 48}, 14));
}

void PickUp(C& g) {
  g.Add(C::RoundRect({20, 54}, {76, 90}, 5));
  g.Cut(C::Line({48, 54}, {48, 66}, 5));
  g.Add(C::Line({48, 46}, {48, 20}, 9));
  g.Add(C::Polygon({{30, 28}, {48, 6}, {66, 28}}));
}

void Info(C& g) {
  g.Add(C::Ring({48, 48}, 38, 7));
  g.Add(C::Circle({48, 28}, 6));
  g.Add(C::Line({48, 44}, {48, 70}, 10));
}

void Drop(C& g) {
  g.Add(C::Line({48, 8}, {48, 50}, 9));
  g.Add(C::Polygon({{28, 44}, {68, 44}, {48, 68}}));
  g.Add(C::Line({16, 84}, {80, 84}, 8));
}

void Unpack(C& g) {
  g.Add(C::RoundRect({20, 46}, {76, 88}, 5));
  g.Add(C::Polygon({{20, 42}, {6, 24}, {38, 18}, {46, 42}}));
  g.Add(C::Polygon({{76, 42}, {90, 24}, {58, 18}, {50, 42}}));
}

void Rotate(C& g, bool left) {
  const Vector2 c(48, 52);
  if (left) {
    g.Add(C::Arc(c, 28, 8, -40, 165));
    g.Add(ArcHead(c, 28, 165, true));
  } else {
    // The mirror image of the left arrow: an angle a becomes 180 - a, so the arc from -40 to 165
    // turns into 15 to 220. The head moves from the arc's end to its start and points clockwise.
    g.Add(C::Arc(c, 28, 8, 15, 220));
    g.Add(ArcHead(c, 28, 15, false));
  }
}

void Check(C& g) {
  g.Add(C::Line({16, 50}, {40, 74}, 12));
  g.Add(C::Line({40, 74}, {82, 24}, 12));
}

void Move(C& g) {
  g.Add(C::Line({48, 16}, {48, 80}, 7));
  g.Add(C::Line({16, 48}, {80, 48}, 7));
  // The four heads are one triangle repeated around (48, 48), each tip 43 units from the centre;
  // change them together to keep the cross symmetrical.
  g.Add(C::Polygon({{35, 22}, {48, 5}, {61, 22}}));
  g.Add(C::Polygon({{35, 74}, {48, 91}, {61, 74}}));
  g.Add(C::Polygon({{22, 35}, {5, 48}, {22, 61}}));
  g.Add(C::Polygon({{74, 35}, {91, 48}, {74, 61}}));
}

void Shelf(C& g) {
  g.Add(C::Line({12, 10}, {12, 88}, 7));
  g.Add(C::Line({84, 10}, {84, 88}, 7));
  g.Add(C::Line({12, 48}, {84, 48}, 7));
  g.Add(C::Line({12, 85}, {84, 85}, 7));
  // Goods in both rows end 4 units above the centre line of their board, 44 over 48 and 81 over
  // 85, so they appear to stand on it.
  g.Add(C::RoundRect({21, 24}, {36, 44}, 3));
  g.Add(C::RoundRect({40, 18}, {55, 44}, 3));
  g.Add(C::RoundRect({59, 28}, {75, 44}, 3));
  g.Add(C::RoundRect({21, 60}, {36, 81}, 3));
  g.Add(C::RoundRect({40, 64}, {55, 81}, 3));
}

void Tag(C& g) {
  g.Add(C::Rotated(C::Polygon({{8, 48}, {32, 20}, {88, 20}, {88, 76}, {32, 76}}), {48, 48}, -30));
  // The hole takes the same turn and pivot as the tag, which keeps it near the pointed end.
  g.Cut(C::Rotated(C::Circle({30, 48}, 7), {48, 48}, -30));
}

void Leave(C& g) {
  g.Add(C::Line({16, 12}, {16, 86}, 7));
  g.Add(C::Line({16, 12}, {56, 12}, 7));
  g.Add(C::Line({16, 86}, {56, 86}, 7));
  // The right side is drawn in two pieces, leaving a doorway from y 30 to 68; the arrow passes
  // through its middle, y 49.
  g.Add(C::Line({56, 12}, {56, 30}, 7));
  g.Add(C::Line({56, 68}, {56, 86}, 7));
  g.Add(C::Line({32, 49}, {74, 49}, 9));
  g.Add(C::Polygon({{66, 32}, {90, 49}, {66, 66}}));
}

void Power(C& g) {
  // The end is written as 415 (360 + 55) to stay above the start. That leaves a 70 degree gap from
  // 55 to 125, centred on the top, where the bar comes in.
  g.Add(C::Arc({48, 52}, 32, 9, 125, 415));
  g.Add(C::Line({48, 8}, {48, 48}, 9));
}

void Cross(C& g) {
  g.Add(C::Line({22, 22}, {74, 74}, 11));
  g.Add(C::Line({74, 22}, {22, 74}, 11));
}

void Pencil(C& g) {
  const Vector2 c(48, 48);
  g.Add(C::Rotated(C::RoundRect({39, 6}, {57, 64}, 3), c, -45));
  g.Add(C::Rotated(C::Polygon({{39, 69}, {57, 69}, {48, 88}}), c, -45));
}

void Next(C& g) {
  g.Add(C::Line({18, 48}, {66, 48}, 10));
  g.Add(C::Polygon({{52, 26}, {82, 48}, {52, 70}}));
}

// Built on the first call and kept for the program's life, so the returned reference and the
// literal keys stay valid. An entry is used only if kIcons lists its name too. The two rotate
// entries need lambdas to supply the direction.
const std::map<std::string_view, std::function<void(C&)>>& Drawings() {
  static const std::map<std::string_view, std::function<void(C&)>> kDrawings = {
      {"settings", Gear},
      {"tutorial", Book},
      {"music", Music},
      {"eraser", Eraser},
      {"hand", Hand},
      {"shop", Cart},
      {"customize", Roller},
      {"interact", Tap},
      {"pickup", PickUp},
      {"info", Info},
      {"drop", Drop},
      {"unpack", Unpack},
      {"rotate_left", [](C& g) { Rotate(g, true); }},
      {"rotate_right", [](C& g) { Rotate(g, false); }},
      {"place", Check},
      {"move", Move},
      {"fill", Shelf},
      {"price", Tag},
      {"leave", Leave},
      {"power", Power},
      {"close", Cross},
      {"pencil", Pencil},
      {"next", Next}};
  return kDrawings;
}

void AddWhole(engine::SpriteLibrary& lib, const char* name, std::shared_ptr<engine::Image> img, float border) {
  engine::Sprite s;
  s.name = name;
  // Must precede the move below, which leaves img null. Only the size is read here, so an
  // unpainted image works as well.
  s.pixels = engine::Rect(0, 0, static_cast<float>(img->width), static_cast<float>(img->height));
  s.image = std::move(img);
  s.border = border;
  lib.Add(std::move(s));
}

// A size x size picture that draw() paints when it is first shown: most of
// the HUD's pictures wait for a panel that may never open.
std::shared_ptr<engine::Image> Drawn(int size, std::function<void(C&)> draw) {
  // Size and draw are captured by value, draw by moving it in, because the callback outlives this
  // call; references would dangle.
  return engine::Image::Unpainted(size, size, [size, draw = std::move(draw)] {
    C g(size);
    draw(g);
    return g.ToImage();
  });
}

std::shared_ptr<engine::Image> Switch(bool on) {
  C track(kIconSize);
  track.Add(C::RoundRect({4, 26}, {92, 70}, 22));
  auto img = std::make_shared<engine::Image>(kIconSize, kIconSize);
  track.PaintOnto(*img, on ? Palette::SignGreen : engine::Color::Hex(0x8A8F96));
  // A second canvas, because each PaintOnto call takes a single colour. It is painted after the
  // track so that the knob lies on top.
  C knob(kIconSize);
  // The knob is centred on the track's round ends: 4 + 22 = 26 when off and 92 - 22 = 70 when on.
  // Its radius of 17 leaves a rim of 5 inside the end's 22.
  knob.Add(C::Circle({on ? 70.0f : 26.0f, 48}, 17));
  knob.PaintOnto(*img, engine::Color::white());
  return img;
}

}  // namespace

std::string_view HudSprites::KitIconName(std::string_view what) {
  static constexpr std::pair<std::string_view, std::string_view> kKit[] = {{"settings", "icon_settings"},
                                                                           {"tutorial", "icon_tutorial"},
                                                                           {"music", "icon_music"},
                                                                           {"eraser", "icon_eraser"},
                                                                           {"hand", "icon_empty_hand"},
                                                                           {"shop", "icon_cart"},
                                                                           {"customize", "icon_brush"},
                                                                           {"interact", "icon_interact"},
                                                                           {"pickup", "icon_pickup"},
                                                                           {"drop", "icon_drop"},
                                                                           {"unpack", "icon_unpack"},
                                                                           {"rotate_left", "icon_rotate_left"},
                                                                           {"rotate_right", "icon_rotate_right"},
                                                                           {"place", "icon_place"},
                                                                           {"move", "icon_move"},
                                                                           {"fill", "icon_fill_shelf"},
                                                                           {"price", "icon_price_tag"},
                                                                           {"leave", "icon_leave"},
                                                                           {"close", "icon_close"}};
  for (const auto& [ours, kit] : kKit)
    if (ours == what) return kit;
  // Reached for info, power, pencil and next among kIcons, and for unknown names.
  return {};
}

void HudSprites::Register(engine::SpriteLibrary& lib) {
  // This one name stands for the whole kit: if the library holds it, none of the kit's icons are
  // registered here.
  if (!lib.Contains("icon_interact")) IconFactory::RegisterUiIcons(lib);
  // The border of 24 exceeds the 0.5 inset plus the radius of 22, so the curves lie wholly inside
  // the corners and stretching affects straight edges only.
  AddWhole(lib, kPanel, Drawn(64, [](C& g) { g.Add(C::RoundRect({0.5f, 0.5f}, {63.5f, 63.5f}, 22)); }), 24);
  // Nine-slice corners are clamped to half the height on their own axis, so
  // a pill's border must not exceed half the height it is drawn at, or its
  // ends turn into flat ellipses.
  AddWhole(lib, kPill, Drawn(40, [](C& g) { g.Add(C::RoundRect({0.5f, 0.5f}, {39.5f, 39.5f}, 19.5f)); }), 20);
  AddWhole(lib, kBar, Drawn(24, [](C& g) { g.Add(C::RoundRect({0.5f, 0.5f}, {23.5f, 23.5f}, 11.5f)); }), 12);
  // Discs and rings have no straight part to stretch, hence no border.
  AddWhole(lib, kCircle, Drawn(128, [](C& g) { g.Add(C::Circle({64, 64}, 63)); }), 0);
  AddWhole(lib, kRing, Drawn(128, [](C& g) { g.Add(C::Ring({64, 64}, 58, 8)); }), 0);
  for (bool on : {true, false}) {
    engine::Sprite s;
    s.name = on ? kSwitchOn : kSwitchOff;
    // The loop variable is captured by value, since painting happens after the loop has ended.
    s.image = engine::Image::Unpainted(kIconSize, kIconSize, [on] { return Switch(on); });
    // The track spans y 26 to 70, so rows 24 to 72 hold it with 2 to spare on each side and the
    // sprite is twice as wide as high. AddWhole would take the full square, so the sprite is
    // filled in by hand.
    s.pixels = engine::Rect(0, 24, kIconSize, 48);  // the track's band only
    lib.Add(std::move(s));
  }
  for (std::string_view what : kIcons) {
    std::function<void(C&)> draw = [](C&) {};  // a name without a drawing stays blank
    // Copies the function out of the shared table, so moving draw away below leaves the entry
    // intact for a later call.
    if (const auto it = Drawings().find(what); it != Drawings().end()) draw = it->second;
    AddWhole(lib, IconName(what).c_str(), Drawn(kIconSize, std::move(draw)), 0);
  }
}

}  // namespace game
