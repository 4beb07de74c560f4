/*
 * Paints product, furniture and HUD icons out of simple shapes and registers them with a sprite
 * library. An icon is a list of coloured shapes, chosen by kind or by name, which one shared
 * routine fills in order, so later shapes cover earlier ones. Registration hands the library an
 * image together with a function that paints it, and that function captures its input by value.
 * The layouts use a square of about 128 units with its centre at (64, 64) and y growing downward.
 */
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
// Scales only the colour channels and keeps alpha, so a translucent colour stays as translucent as
// it was.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A coloured part of a product icon.
struct Layer {
  S shape;
  Color color;
};

// Fills all the ink before any colour. Parts that overlap or touch therefore fuse, with ink left
// only where no part covers it. Outlining part by part would draw ink lines across finished parts
// and put a dark rim around the translucent shine strips.
std::shared_ptr<engine::Image> Paint(const std::vector<Layer>& layers, bool shadow) {
  auto img = std::make_shared<engine::Image>(IconFactory::kSize, IconFactory::kSize);
  IconPainter p(*img);
  // Goes first so that it lies beneath both the ink and the parts.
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
  // The order of the pushes is the stacking order: neck before body, body before label, shine
  // last. A kind without a case here would yield an empty list, and its icon would show nothing
  // but the shadow.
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
      // The gable's base at y = 46 reaches under the body, which starts at 44, so no seam shows
      // between them.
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
      // Stem and leaf come before the fruit: the circle's top is at 74 - 40 = 34, just where the
      // stem starts, so it hides the stem's lower end.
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
      // Six teeth of 11 units run from x = 33 to 99 along the top and bottom edges, forming the
      // crimped seams.
      for (int i = 0; i < 6; ++i) {
        const float x = 33 + 11.0f * static_cast<float>(i);
        L.push_back({S::Polygon({{x, 22}, {x + 5.5f, 12}, {x + 11, 22}}), accent});
        L.push_back({S::Polygon({{x, 112}, {x + 5.5f, 122}, {x + 11, 112}}), accent});
      }
      L.push_back({S::Ellipse({64, 68}, {24, 20}), label});
      L.push_back({S::Ellipse({64, 68}, {12, 10}), accent});
      break;
    case ProductKind::Tub:
      L.push_back({S::Polygon({{30, 46}, {98, 46}, {90, 112}, {38, 112}}), body});
      // The label narrows along with the tub. At y = 66 the left wall is at 30 + 8 * 20 / 66 =
      // 32.4 and the label starts at 33; at y = 92 they are at 35.6 and 36. Moving the label up or
      // down means recalculating its corners.
      L.push_back({S::Polygon({{33, 66}, {95, 66}, {92, 92}, {36, 92}}), label});
      L.push_back({S::Rect(24, 32, 104, 48, 5), accent});
      L.push_back({S::Circle({64, 79}, 9), accent});
      break;
    case ProductKind::Tube:
      L.push_back({S::Rect(52, 98, 76, 118, 3), accent});
      // The tube stands on its cap, so it widens upward; its lower end covers the top two units of
      // the cap.
      L.push_back({S::Polygon({{50, 100}, {78, 100}, {88, 22}, {40, 22}}), body});
      L.push_back({S::Rect(38, 12, 90, 24, 2), accent});
      L.push_back({S::Polygon({{48, 46}, {82, 46}, {79, 76}, {51, 76}}), label});
      L.push_back({S::Rect(50, 28, 55, 94, 2), shine});
      break;
    case ProductKind::Roll:
      // Four rolls in a 2 by 2 block. Only the upper two show their ends, as ellipses at the
      // column centres 26 + 19 = 45 and 64 + 19 = 83; the accent band then covers the seam at y =
      // 68.
      for (float x : {26.0f, 64.0f})
        for (float y : {22.0f, 68.0f}) L.push_back({S::Rect(x, y, x + 38, y + 46, 8), body});
      for (float x : {45.0f, 83.0f}) {
        L.push_back({S::Ellipse({x, 24}, {18, 7}), Lighter(body, 0.5f)});
        L.push_back({S::Ellipse({x, 24}, {6, 3}), Darker(body, 0.7f)});
      }
      L.push_back({S::Rect(24, 60, 104, 76, 2), accent});
      L.push_back({S::Rect(48, 84, 80, 104, 4), label});
      break;
  }
  return L;
}

// Furniture icons: the piece seen from the front, in its own colours.
void ShelfLayers(std::vector<Layer>& L, float x0, float x1, int rows) {
  L.push_back({S::Rect(x0, 10, x1, 118, 3), Palette::WoodLight});
  L.push_back({S::Rect(x0, 10, x0 + 7, 118, 2), Palette::MetalLight});
  L.push_back({S::Rect(x1 - 7, 10, x1, 118, 2), Palette::MetalLight});
  // Spreads the boards over 100 units from the bottom up. Four rows give a step of 25 and boards
  // at y = 114, 89, 64 and 39; the goods' height scales with the step, so they stay below the next
  // board.
  const float step = 100.0f / static_cast<float>(rows);
  const Color goods[3] = {Palette::SignRed, Palette::SignBlue, Palette::SignYellow};
  for (int r = 0; r < rows; ++r) {
    const float y = 114 - step * static_cast<float>(r);
    L.push_back({S::Rect(x0, y - 4, x1, y + 2, 1), Palette::Metal});
    // The goods stop short of the right post: between 8 and 120 they start at 20, 34, 48, 62, 76
    // and 90. Since the spacing of 14 leaves 2 when divided by 3, neighbours never share a colour,
    // and each row shifts the sequence by one.
    for (float x = x0 + 12; x + 9 < x1 - 8; x += 14)
      L.push_back({S::Rect(x, y - step * 0.55f, x + 9, y - 4, 2), goods[(r + static_cast<int>(x)) % 3]});
  }
}

void FridgeLayers(std::vector<Layer>& L) {
  L.push_back({S::Rect(30, 8, 98, 120, 5), Palette::PlasticLight});
  L.push_back({S::Rect(30, 8, 98, 24, 5), Palette::ScreenGlow});
  L.push_back({S::Rect(37, 30, 91, 110, 3), Palette::Frost});
  for (float y : {52.0f, 76.0f, 100.0f}) {
    L.push_back({S::Rect(37, y, 91, y + 3), Palette::Metal});
    for (float x : {42.0f, 56.0f, 70.0f})
      L.push_back({S::Rect(x, y - 16, x + 9, y, 3), x < 50 ? Palette::SignGreen : Palette::SignRed});
  }
  // Pushed last so that the handle lies over the glass; the goods end at x = 79 and stay clear of
  // it.
  L.push_back({S::Rect(84, 46, 89, 96, 2), Palette::MetalDark});
}

void FreezerLayers(std::vector<Layer>& L) {
  L.push_back({S::Rect(8, 58, 120, 114, 5), Palette::PlasticLight});
  L.push_back({S::Polygon({{14, 58}, {114, 58}, {104, 36}, {24, 36}}), Palette::Frost});
  // Drawn over the frosted lid, two yellow goods left of the middle and two blue ones right of it,
  // so that the divider falls between the pairs.
  for (float x : {34.0f, 52.0f, 70.0f, 88.0f})
    L.push_back({S::Rect(x, 44, x + 12, 56, 3), x < 60 ? Palette::SignYellow : Palette::SignBlue});
  L.push_back({S::Line({64, 36}, {64, 58}, 3), Palette::MetalLight});
  L.push_back({S::Rect(14, 80, 114, 88), Palette::SignBlue});
  L.push_back({S::Rect(12, 108, 116, 116, 2), Palette::Plastic});
}

void PlantLayers(std::vector<Layer>& L, bool flowers) {
  // The whole plant hangs from this value. The flowering one starts lower, at 44, which leaves
  // room for the blossoms and puts its lowest leaves at y = 96, partly behind the pot.
  const float top = flowers ? 44 : 18;
  L.push_back({S::Line({64, 92}, {64, top + 20}, 5), Palette::WoodDark});
  // The order matters: the first three leaves get the light green and, on the flowering plant, the
  // blossoms and the first three petal colours.
  const V leaves[] = {{64, top + 14}, {44, top + 30}, {84, top + 30}, {50, top + 52}, {78, top + 52}};
  for (const V& c : leaves)
    L.push_back(
        {S::Ellipse(c, {16, 11}).Rotated(c, c.x < 64 ? -30 : 30), c.y < top + 40 ? Palette::Leaf : Palette::LeafDark});
  if (flowers)
    for (int i = 0; i < 3; ++i) L.push_back({S::Circle(leaves[i], 8), Palette::Petals[i]});
  // Pot and rim come last to hide the lower end of the stem, which runs down to y = 92.
  L.push_back({S::Polygon({{38, 88}, {90, 88}, {82, 120}, {46, 120}}), Palette::Terracotta});
  L.push_back({S::Rect(34, 84, 94, 94, 3), Darker(Palette::Terracotta, 0.85f)});
}

void TrashBinLayers(std::vector<Layer>& L) {
  L.push_back({S::Rect(36, 34, 92, 118, 8), Palette::MetalLight});
  L.push_back({S::Rect(36, 70, 92, 80), Palette::SignGreen});
  L.push_back({S::Ellipse({64, 30}, {32, 12}), Palette::Metal});
  L.push_back({S::Rect(56, 12, 72, 22, 4), Palette::MetalDark});
  L.push_back({S::Rect(42, 112, 60, 122, 2), Palette::Rubber});
}

std::vector<Layer> FurnitureLayers(FurnitureKind kind) {
  std::vector<Layer> L;
  switch (kind) {
    case FurnitureKind::Shelf:
      // Both shelves fill the same height in the icon, so the tall one is told apart by being
      // narrower (84 instead of 112 units) and having five rows instead of four.
      ShelfLayers(L, 8, 120, 4);
      break;
    case FurnitureKind::TallShelf:
      ShelfLayers(L, 22, 106, 5);
      break;
    case FurnitureKind::Fridge:
      FridgeLayers(L);
      break;
    case FurnitureKind::Freezer:
      FreezerLayers(L);
      break;
    case FurnitureKind::Plant:
      PlantLayers(L, false);
      break;
    case FurnitureKind::FlowerPot:
      PlantLayers(L, true);
      break;
    case FurnitureKind::TrashBin:
      TrashBinLayers(L);
      break;
  }
  return L;
}

// HUD glyphs: white parts with an ink outline.
using Glyph = std::vector<S>;

// The fingers run down to y = 72, well inside the palm that begins at 60. This overlap lets Paint
// merge them into one white silhouette with ink only around the outside.
Glyph Hand() {
  Glyph g;
  g.push_back(S::Rect(40, 60, 92, 112, 16));
  const float xs[4] = {44, 57, 70, 83};
  const float tops[4] = {36, 24, 26, 36};
  for (int i = 0; i < 4; ++i) g.push_back(S::Line({xs[i] + 2, tops[i]}, {xs[i] + 2, 72}, 11));
  g.push_back(S::Line({30, 64}, {44, 86}, 12));
  return g;
}

// y0 is the top edge and the box is 52 tall, so y0 = 66 ends at 118 and leaves the upper half free
// for an arrow.
Glyph BoxShape(float y0) {
  Glyph g;
  g.push_back(S::Rect(26, y0, 102, y0 + 52, 4).Minus(S::Rect(32, y0 + 6, 96, y0 + 46, 2)));
  g.push_back(S::Rect(26, y0, 102, y0 + 10, 2));
  g.push_back(S::Rect(58, y0, 70, y0 + 22, 1));
  return g;
}

// The head is 1.6 widths long and 2.8 widths across, and the shaft ends at its base. From (64, 58)
// to (64, 8) with width 12 the base lies at y = 27.2 with corners at x = 47.2 and 80.8. The two
// points must differ, or the direction divides by zero; a distance under 1.6 widths would make the
// shaft run backwards.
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
    // Mirror image of the left arrow: x becomes 128 - x (18 to 110, 30 to 98) and an angle a
    // becomes 180 - a (-60 to 240, 200 to -20). Change both branches together.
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
  // Merged into a single shape so that the centre hole is cut once from the whole gear. The teeth
  // reach from radius 24 to 50 and so overlap the disc of radius 34.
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

// Picks the glyph by name and returns an empty one for a name it doesn't know. A new icon needs a
// branch here and an entry in UiIconNames: without the entry UiIcon returns null, without the
// branch the image stays blank.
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
    // The flaps fold outward from the box's upper corners, mirrored about x = 64, and the arrow
    // starts inside the opening.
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
    // The boards' upper edges are at 38, 74 and 110, and the goods end at 38 and 74, so they stand
    // on the boards. The third place on top and the lowest shelf stay empty.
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
    // Body and slit turn by the same angle about the same point, which keeps the cut straight
    // across the eraser.
    g.push_back(
        S::Rect(24, 46, 104, 82, 8).Rotated({64, 64}, -35).Minus(S::Rect(58, 40, 62, 88).Rotated({64, 64}, -35)));
    g.push_back(S::Rect(20, 108, 108, 114, 3));
    return g;
  }
  if (name == "icon_sound_on") {
    g = Speaker();
    // Both arcs are centred on the speaker's right edge at x = 62 and cover 50 degrees above and
    // below the horizontal.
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
    // The cut reaches down to the frame's own bottom edge, so the doorway has no sill. The door's
    // sloping top makes it look ajar.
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
    // The gaps between bars are at most 6 units, less than two outlines of 3.5, so ink fills them
    // and the bars show white on dark. Both arrays need the loop's 11 entries.
    for (int i = 0; i < 11; ++i) g.push_back(S::Rect(xs[i], 28, xs[i] + ws[i], 100));
    g.push_back(S::Rect(12, 60, 116, 66, 3));
    return g;
  }
  if (name == "icon_card") {
    g.push_back(S::Rect(12, 28, 116, 100, 10).Minus(S::Rect(12, 42, 116, 56)).Minus(S::Rect(24, 72, 60, 84, 3)));
    return g;
  }
  if (name == "icon_lock") {
    // Angles start at the right and turn through the bottom, so 180 to 360 is the upper half. It
    // ends at 64 - 22 = 42 and 64 + 22 = 86, where the two straight legs take over.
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

std::shared_ptr<engine::Image> IconFactory::FurnitureIcon(FurnitureKind kind) {
  return Paint(FurnitureLayers(kind), true);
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

// Returns null for a name that isn't listed. The glyph's shapes all become white layers, and HUD
// icons get no shadow.
std::shared_ptr<engine::Image> IconFactory::UiIcon(std::string_view name) {
  bool known = false;
  for (const std::string& n : UiIconNames()) known = known || n == name;
  if (!known) return nullptr;
  std::vector<Layer> layers;
  for (S& s : Build(name)) layers.push_back({std::move(s), Palette::White});
  return Paint(layers, false);
}

std::shared_ptr<engine::Image> IconFactory::Unpainted(std::function<std::shared_ptr<engine::Image>()> paint) {
  // The size has to match what Paint produces, as the image is announced with it before the
  // painting function delivers one.
  return engine::Image::Unpainted(kSize, kSize, std::move(paint));
}

const engine::Sprite& IconFactory::RegisterProduct(engine::SpriteLibrary& library, std::string iconName,
                                                   const ProductLook& look) {
  // Captures a copy of look, because the function may run after the caller's object is gone.
  return library.AddImage(std::move(iconName), Unpainted([look] { return ProductIcon(look); }));
}

const engine::Sprite& IconFactory::RegisterFurniture(engine::SpriteLibrary& library, std::string iconName,
                                                     FurnitureKind kind) {
  return library.AddImage(std::move(iconName), Unpainted([kind] { return FurnitureIcon(kind); }));
}

void IconFactory::RegisterUiIcons(engine::SpriteLibrary& library) {
  // n is copied as a string into the function, so the view passed to UiIcon refers to text the
  // function itself owns.
  for (const std::string& n : UiIconNames()) library.AddImage(n, Unpainted([n] { return UiIcon(n); }));
}

}  // namespace game
