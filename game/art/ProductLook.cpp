/*
 * Decides how a product looks and builds its mesh. ForName and ForIndex fill in a kind, three
 * colours and a scale; size turns kind and scale into dimensions, BuildMesh assembles simple
 * solids as fractions of those dimensions, and Key names the result so that equal looks can share
 * a mesh. Nothing here is random or kept between calls, so the same input gives the same look. A
 * new kind needs a case in both size and BuildMesh, as neither switch has a default.
 */
#include "game/art/ProductLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

// FNV-1a over the raw bytes. The loop variable is unsigned because UTF-8 bytes above 127 would
// otherwise sign-extend and flip the high bits of h. Case counts here, so "Milk" and "milk" match
// the same rule but vary in shade and size.
std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// h in [0, 1), s and v in [0, 1].
Color Hsv(float h, float s, float v) {
  // Keeps the fraction, so callers may pass a hue past 1: 1.3 becomes 0.3.
  h = h - std::floor(h);
  const float i = std::floor(h * 6.0f);
  const float f = h * 6.0f - i;
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  // Picks the sixth of the colour wheel. For h = 0.5, s = 0.55, v = 0.85: i is 3, f is 0, p is
  // 0.3825 and q is 0.85, giving the cyan (0.38, 0.85, 0.85). The modulo covers a hue that rounds
  // up to exactly 1.
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Capped at 1 because ForName brightens by up to 1.1: a channel of 0.96 would become 1.056. Alpha
// passes through unchanged.
Color Shade(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is required, since tolower is undefined for negative values other
  // than EOF and the bytes of Chinese text can be negative as char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One line of the name table. Words must be lower case, as they are searched for in the lowered
// name, and unused places hold nullptr, which the search skips. A word may sit anywhere in the
// name, so table order settles names with several words: "apple jam" meets the jam rule first and
// becomes a Jar.
struct Rule {
  const char* words[4];
  ProductKind kind;
  Color body, accent, label;
};

// First match wins, so drinks come before the fruit they are made of.
const Rule kRules[] = {
    {{"juice", "果汁", "汁", nullptr},
     ProductKind::Bottle,
     Color::Hex(0xF29A2E),
     Color::Hex(0x3FAE5A),
     Color::Hex(0xFFF3D6)},
    {{"cola", "可乐", nullptr, nullptr}, ProductKind::Can, Color::Hex(0xD23A2F), Palette::MetalLight, Palette::White},
    {{"beer", "啤酒", nullptr, nullptr},
     ProductKind::Can,
     Color::Hex(0xE2B33C),
     Palette::MetalLight,
     Color::Hex(0x2C5A3A)},
    {{"soda", "汽水", "饮料", "drink"},
     ProductKind::Can,
     Color::Hex(0x3C9BD6),
     Palette::MetalLight,
     Color::Hex(0xF2C14E)},
    {{"milk", "牛奶", "奶", "yogurt"},
     ProductKind::Carton,
     Color::Hex(0xF6F4EE),
     Color::Hex(0x3C7DC4),
     Color::Hex(0x9CC8EE)},
    {{"water", "水", nullptr, nullptr},
     ProductKind::Bottle,
     Color::Hex(0x9FD3F0),
     Palette::White,
     Color::Hex(0x2F6FA8)},
    {{"tea", "茶", nullptr, nullptr},
     ProductKind::Bottle,
     Color::Hex(0x8DB255),
     Color::Hex(0x2F6B3A),
     Color::Hex(0xF4F1DE)},
    {{"oil", "油", nullptr, nullptr},
     ProductKind::Bottle,
     Color::Hex(0xE8C547),
     Color::Hex(0xC8433A),
     Color::Hex(0xFFF6D8)},
    {{"shampoo", "洗发", "soap", "洗"},
     ProductKind::Bottle,
     Color::Hex(0xB887C9),
     Palette::White,
     Color::Hex(0xF7E8FA)},
    {{"coffee", "咖啡", nullptr, nullptr},
     ProductKind::Jar,
     Color::Hex(0x6B4A33),
     Color::Hex(0xC8433A),
     Color::Hex(0xE9D8B4)},
    {{"jam", "果酱", "honey", "蜂蜜"},
     ProductKind::Jar,
     Color::Hex(0xB2323A),
     Color::Hex(0xE2B33C),
     Color::Hex(0xFFF3D6)},
    {{"sauce", "酱", "pickle", "罐"},
     ProductKind::Jar,
     Color::Hex(0xC8553D),
     Color::Hex(0x3F6B4B),
     Color::Hex(0xF4F1DE)},
    {{"can", "tuna", "soup", "汤"}, ProductKind::Can, Color::Hex(0xC8433A), Palette::MetalLight, Color::Hex(0xF2C14E)},
    {{"chips", "薯片", "snack", "零食"},
     ProductKind::Bag,
     Color::Hex(0xF2C14E),
     Color::Hex(0xD8443A),
     Color::Hex(0xFFFFFF)},
    {{"bread", "面包", "candy", "糖"},
     ProductKind::Bag,
     Color::Hex(0xE8B872),
     Color::Hex(0x8B5A2B),
     Color::Hex(0xFFF6E8)},
    {{"rice", "米", "flour", "面粉"},
     ProductKind::Bag,
     Color::Hex(0xF1EDE2),
     Color::Hex(0x3FAE5A),
     Color::Hex(0xC8433A)},
    {{"apple", "苹果", nullptr, nullptr},
     ProductKind::Fruit,
     Color::Hex(0xD23A2F),
     Color::Hex(0x4E8F3A),
     Color::Hex(0xD23A2F)},
    {{"orange", "橙", "橘", nullptr},
     ProductKind::Fruit,
     Color::Hex(0xF28C28),
     Color::Hex(0x4E8F3A),
     Color::Hex(0xF28C28)},
    {{"lemon", "柠檬", "banana", "香蕉"},
     ProductKind::Fruit,
     Color::Hex(0xF4D03F),
     Color::Hex(0x4E8F3A),
     Color::Hex(0xF4D03F)},
    {{"pear", "梨", "lime", nullptr},
     ProductKind::Fruit,
     Color::Hex(0xB5CC4A),
     Color::Hex(0x6B4A33),
     Color::Hex(0xB5CC4A)},
    {{"tomato", "番茄", "西红柿", "peach"},
     ProductKind::Fruit,
     Color::Hex(0xE0503A),
     Color::Hex(0x3F7F35),
     Color::Hex(0xE0503A)},
    {{"cereal", "麦片", "cookie", "饼干"},
     ProductKind::Box,
     Color::Hex(0xE9C46A),
     Color::Hex(0xC8433A),
     Color::Hex(0xFFF6E0)},
    {{"tissue", "纸", "tooth", "牙"}, ProductKind::Box, Color::Hex(0x7FB3D5), Palette::White, Color::Hex(0xFFFFFF)},
    {{"egg", "蛋", "pasta", "面"}, ProductKind::Box, Color::Hex(0xE8D5B0), Color::Hex(0xC8553D), Color::Hex(0xFFFFFF)},
};

using engine::Mesh;

Mesh Finish(MeshBuilder& b, const char* name) { return b.Build(name); }

}  // namespace

// Base dimensions of the kind times scale. A Can at scale 1.1 is 0.0748 wide and 0.1342 high.
// BuildMesh starts from this result, so changing a base reshapes the mesh as well.
Vector3 ProductLook::size() const {
  Vector3 base;
  switch (kind) {
    case ProductKind::Bottle:
      base = {0.075f, 0.25f, 0.075f};
      break;
    case ProductKind::Carton:
      base = {0.08f, 0.2f, 0.08f};
      break;
    case ProductKind::Can:
      base = {0.068f, 0.122f, 0.068f};
      break;
    case ProductKind::Box:
      base = {0.16f, 0.22f, 0.06f};
      break;
    case ProductKind::Fruit:
      base = {0.09f, 0.095f, 0.09f};
      break;
    case ProductKind::Jar:
      base = {0.09f, 0.12f, 0.09f};
      break;
    case ProductKind::Bag:
      base = {0.15f, 0.2f, 0.06f};
      break;
    case ProductKind::Tub:
      base = {0.11f, 0.09f, 0.11f};
      break;
    case ProductKind::Tube:
      base = {0.05f, 0.19f, 0.04f};
      break;
    case ProductKind::Roll:
      base = {0.19f, 0.2f, 0.19f};
      break;
  }
  return base * scale;
}

// Colours are rounded to bytes and the scale to hundredths, so looks closer than that share a key:
// scale 0.957 is stored as 96. With a one-digit kind and a scale below 10 the key is at most 34
// characters, well within the buffer.
std::string ProductLook::Key() const {
  char buf[96];
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  std::snprintf(buf, sizeof buf, "Product/%d/%02x%02x%02x/%02x%02x%02x/%02x%02x%02x/%d", static_cast<int>(kind),
                b(body.r), b(body.g), b(body.b), b(accent.r), b(accent.g), b(accent.b), b(label.r), b(label.g),
                b(label.b), static_cast<int>(scale * 100.0f + 0.5f));
  return buf;
}

Mesh ProductLook::BuildMesh() const {
  const Vector3 s = size();
  const float w = s.x, h = s.y, d = s.z, r = w * 0.5f;
  MeshBuilder b;
  // Places one part by its centre, which is why the heights below are a part's bottom plus half
  // its own height. Bands and labels are made about 1 to 3 percent wider than the body, so that
  // their surfaces don't coincide with it and flicker.
  auto at = [&](const Mesh& m, Vector3 p, Color c, Vector3 sc = Vector3::one(), Vector3 e = Vector3::zero()) {
    b.Append(m, p, Quaternion::Euler(e), sc, c);
  };
  switch (kind) {
    case ProductKind::Bottle: {
      at(MeshBuilder::Cylinder(r, h * 0.62f, 16), {0, h * 0.31f, 0}, body);
      // A flattened sphere centred on the top of the body forms the shoulder that runs into the
      // neck.
      at(MeshBuilder::Sphere(r, 16, 10), {0, h * 0.62f, 0}, body, {1, 0.75f, 1});
      at(MeshBuilder::Cylinder(r * 0.36f, h * 0.2f, 12), {0, h * 0.8f, 0}, body);
      // Centre 0.955 plus half of 0.09 puts the top of the cap exactly at h.
      at(MeshBuilder::Cylinder(r * 0.44f, h * 0.09f, 12), {0, h * 0.955f, 0}, accent);
      at(MeshBuilder::Cylinder(r * 1.02f, h * 0.24f, 16), {0, h * 0.36f, 0}, label);
      at(MeshBuilder::Cylinder(r * 1.03f, h * 0.04f, 16), {0, h * 0.36f, 0}, Shade(accent, 0.9f));
      return Finish(b, "Bottle");
    }
    case ProductKind::Carton: {
      // The gable is a square bar turned by 45 degrees. Its side of 0.7071 w gives a diagonal of
      // w, so it is as wide as the carton and rises w / 2 above bodyH. For w = 0.08 and h = 0.2,
      // bodyH is 0.16 and the ridge reaches 0.2.
      const float bodyH = h - w * 0.5f;
      at(MeshBuilder::Box({w, bodyH, d}), {0, bodyH * 0.5f, 0}, body);
      at(MeshBuilder::Box({w * 0.7071f, w * 0.7071f, d * 0.98f}), {0, bodyH, 0}, body, Vector3::one(), {0, 0, 45});
      at(MeshBuilder::Box({0.006f, w * 0.12f, d * 0.98f}), {0, h - w * 0.04f, 0}, Shade(body, 0.9f));
      // The label is 0.004 thick and its centre lies 0.002 in front of the face, so its back just
      // touches the carton on the +Z side.
      at(MeshBuilder::Box({w * 0.86f, bodyH * 0.5f, 0.004f}), {0, bodyH * 0.45f, d * 0.5f + 0.002f}, label);
      at(MeshBuilder::Box({w * 1.01f, bodyH * 0.12f, d * 1.01f}), {0, bodyH * 0.9f, 0}, accent);
      return Finish(b, "Carton");
    }
    case ProductKind::Can: {
      // The body spans 0.04 h to 0.96 h; the two narrower rims below fill the rest, down to 0 and
      // up to h.
      at(MeshBuilder::Cylinder(r, h * 0.92f, 16), {0, h * 0.5f, 0}, body);
      at(MeshBuilder::Cylinder(r * 0.9f, h * 0.04f, 16), {0, h * 0.02f, 0}, accent);
      at(MeshBuilder::Cylinder(r * 0.9f, h * 0.04f, 16), {0, h * 0.98f, 0}, accent);
      at(MeshBuilder::Cylinder(r * 1.01f, h * 0.3f, 16), {0, h * 0.5f, 0}, label);
      return Finish(b, "Can");
    }
    case ProductKind::Box: {
      at(MeshBuilder::Box({w, h, d}), {0, h * 0.5f, 0}, body);
      at(MeshBuilder::Box({w * 0.8f, h * 0.45f, 0.004f}), {0, h * 0.48f, d * 0.5f + 0.002f}, label);
      at(MeshBuilder::Box({w * 1.005f, h * 0.14f, d * 1.01f}), {0, h * 0.86f, 0}, accent);
      // Squashed to 15 percent in depth, the sphere becomes a round badge lying over the label.
      at(MeshBuilder::Sphere(w * 0.12f, 10, 6), {w * 0.2f, h * 0.5f, d * 0.5f + 0.003f}, accent, {1, 1, 0.15f});
      return Finish(b, "Box");
    }
    case ProductKind::Fruit: {
      at(MeshBuilder::Sphere(r, 16, 12), {0, h * 0.47f, 0}, body, {1, 0.94f, 1});
      at(MeshBuilder::Cylinder(r * 0.07f, h * 0.16f, 6), {0, h * 0.93f, 0}, Palette::WoodDark);
      at(MeshBuilder::Sphere(r * 0.28f, 8, 6), {r * 0.22f, h * 0.96f, 0}, accent, {1.4f, 0.3f, 0.7f}, {0, 30, 20});
      return Finish(b, "Fruit");
    }
    case ProductKind::Jar: {
      at(MeshBuilder::Cylinder(r, h * 0.8f, 16), {0, h * 0.4f, 0}, body);
      // The lid takes the top fifth and starts where the body ends, at 0.8 h.
      at(MeshBuilder::Cylinder(r * 1.03f, h * 0.2f, 16), {0, h * 0.9f, 0}, accent);
      at(MeshBuilder::Cylinder(r * 1.01f, h * 0.36f, 16), {0, h * 0.4f, 0}, label);
      return Finish(b, "Jar");
    }
    case ProductKind::Bag: {
      // The corner radius of 0.45 d stays under half the depth, the most the box could hold. The
      // body spans 0.07 h to 0.93 h, and the two seams below close it off to 0 and h.
      b.Append(MeshBuilder::RoundedBox({w, h * 0.86f, d}, d * 0.45f, 3), Vector3(0, h * 0.5f, 0),
               Quaternion::identity(), Vector3::one(), body);
      at(MeshBuilder::Box({w, h * 0.07f, d * 0.3f}), {0, h * 0.965f, 0}, accent);
      at(MeshBuilder::Box({w, h * 0.07f, d * 0.3f}), {0, h * 0.035f, 0}, accent);
      at(MeshBuilder::Sphere(w * 0.25f, 12, 8), {0, h * 0.5f, d * 0.45f}, label, {1, 0.8f, 0.25f});
      return Finish(b, "Bag");
    }
    case ProductKind::Tub: {
      // A cup that widens towards its lid.
      at(MeshBuilder::Cylinder(r * 0.86f, h * 0.45f, 16), {0, h * 0.225f, 0}, body);
      at(MeshBuilder::Cylinder(r * 0.94f, h * 0.43f, 16), {0, h * 0.645f, 0}, body);
      // Slightly wider than the upper part of the cup (0.95 against 0.94), so the band shows over
      // both halves.
      at(MeshBuilder::Cylinder(r * 0.95f, h * 0.3f, 16), {0, h * 0.5f, 0}, label);
      at(MeshBuilder::Cylinder(r, h * 0.12f, 16), {0, h * 0.94f, 0}, accent);
      return Finish(b, "Tub");
    }
    case ProductKind::Tube: {
      // Standing on its cap; the body flattens into the crimped end.
      at(MeshBuilder::Cylinder(r * 0.62f, h * 0.12f, 12), {0, h * 0.06f, 0}, accent);
      // Scaling z by d / w squeezes the round section into an oval; at 0.05 by 0.04 the factor is
      // 0.8. The label further down takes the same factor, so it follows the body.
      at(MeshBuilder::Cylinder(r * 0.8f, h * 0.5f, 14), {0, h * 0.37f, 0}, body, {1, 1, d / w});
      at(MeshBuilder::Box({w * 0.9f, h * 0.3f, d * 0.5f}), {0, h * 0.77f, 0}, body);
      at(MeshBuilder::Box({w, h * 0.08f, d * 0.3f}), {0, h * 0.96f, 0}, accent);
      at(MeshBuilder::Cylinder(r * 0.82f, h * 0.22f, 14), {0, h * 0.4f, 0}, label, {1, 1, d / w});
      return Finish(b, "Tube");
    }
    case ProductKind::Roll: {
      // Eight rolls, two layers of two by two, in a wrap with the brand on the front.
      const float rr = w * 0.24f, layer = h * 0.5f;
      for (int i = 0; i < 8; ++i) {
        // The index is split into x side, z side and layer. For i = 5, i % 2 gives +x, (i / 2) % 2
        // gives -z and i / 4 gives the upper layer, centred at 0.75 h. The radius of 0.24 w is
        // just under the 0.25 w offset, which leaves a gap between neighbours.
        const Vector3 p{(i % 2 == 0 ? -1.0f : 1.0f) * w * 0.25f, layer * (static_cast<float>(i / 4) + 0.5f),
                        ((i / 2) % 2 == 0 ? -1.0f : 1.0f) * d * 0.25f};
        at(MeshBuilder::Cylinder(rr, layer * 0.98f, 14), p, body);
        // The core is a little taller than the roll, so it shows as a darker disc at both ends.
        at(MeshBuilder::Cylinder(rr * 0.3f, layer, 8), p, Shade(body, 0.75f));
      }
      at(MeshBuilder::Box({w * 1.01f, h * 0.12f, d * 1.01f}), {0, h * 0.5f, 0}, accent);
      at(MeshBuilder::Box({w * 0.5f, h * 0.3f, 0.004f}), {0, h * 0.3f, d * 0.5f + 0.002f}, label);
      return Finish(b, "Roll");
    }
  }
  // Reached when kind holds a value outside the cases; no part has been added by then.
  return b.Build("Product");
}

// Draws the variation from different parts of the hash: the lowest byte shades the body, the next
// one sets the scale from 0.9 to 1.1, and higher bits choose the fallback kind. Names that meet
// the same rule share kind, accent and label, and differ in body shade and size.
ProductLook ProductLook::ForName(std::string_view name) {
  const std::string lower = Lower(name);
  const std::uint32_t h = Hash(name);
  const float jitter = static_cast<float>(h & 0xFF) / 255.0f;          // 0..1
  const float jitter2 = static_cast<float>((h >> 8) & 0xFF) / 255.0f;  // 0..1
  ProductLook look;
  look.scale = 0.9f + 0.2f * jitter2;
  for (const Rule& r : kRules)
    for (const char* w : r.words)
      if (w && lower.find(w) != std::string::npos) {
        look.kind = r.kind;
        // Small shade changes keep two waters apart without losing "water blue".
        look.body = Shade(r.body, 0.9f + 0.2f * jitter);
        look.accent = r.accent;
        look.label = r.label;
        return look;
      }
  static constexpr ProductKind kFallback[] = {ProductKind::Box, ProductKind::Bottle, ProductKind::Can,
                                              ProductKind::Jar, ProductKind::Bag,    ProductKind::Carton};
  look.kind = kFallback[(h >> 16) % 6];
  // Whole degrees from 0 to 359, so the hue stays below 1.
  const float hue = static_cast<float>((h >> 4) % 360) / 360.0f;
  look.body = Hsv(hue, 0.55f, 0.85f);
  // Half a turn gives the opposite hue, and Hsv wraps sums past 1. The label stays near the body's
  // hue but is almost white.
  look.accent = Hsv(hue + 0.5f, 0.6f, 0.75f);
  look.label = Hsv(hue + 0.08f, 0.12f, 0.98f);
  return look;
}

ProductLook ProductLook::ForIndex(int index) {
  // C++ keeps the sign in %, hence the second step: -1 % 24 is -1, plus 24 is 23, and 23 % 24
  // stays 23.
  const int i = ((index % kTableSize) + kTableSize) % kTableSize;
  static constexpr ProductKind kKinds[] = {ProductKind::Bottle, ProductKind::Carton, ProductKind::Can, ProductKind::Box,
                                           ProductKind::Fruit,  ProductKind::Jar,    ProductKind::Bag};
  ProductLook look;
  // Kinds repeat after 7 entries and scales after 5, so a pair of both repeats after 35. Within
  // the 24 entries of the table no two share kind and scale.
  look.kind = kKinds[i % 7];
  // Steps of the golden ratio keep neighbouring entries far apart on the wheel. Entry 2 is 1.236,
  // which Hsv wraps to 0.236.
  const float hue = static_cast<float>(i) * 0.618034f;
  look.body = Hsv(hue, 0.6f, 0.88f);
  look.accent = look.kind == ProductKind::Can ? Palette::MetalLight : Hsv(hue + 0.45f, 0.65f, 0.7f);
  look.label = Hsv(hue + 0.1f, 0.1f, 0.98f);
  if (look.kind == ProductKind::Fruit) {
    look.accent = Color::Hex(0x4E8F3A);
    // A Fruit mesh draws no label, but the label is part of Key, so it is tied to the body.
    look.label = look.body;
  }
  look.scale = 0.92f + 0.04f * static_cast<float>(i % 5);
  return look;
}

}  // namespace game
