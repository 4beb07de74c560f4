/*
 * Describes how figures are dressed: picks the customer looks from the palette by index
 * arithmetic, fixes the employee's look, and condenses a look into the key under which its meshes
 * are shared.
 */
#include "game/art/HumanoidLook.h"

#include <cstdio>

#include "game/art/Palette.h"

namespace game {

namespace {

// Rounds each channel to a byte, so 0.5 gives 128, written "80". Alpha is left out.
std::string Hex(engine::Color c) {
  char buf[16];
  auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", b(c.r), b(c.g), b(c.b));
  return buf;
}

// Also wraps negative indices: -1 with n = 12 gives 11.
int Wrap(int index, int n) { return ((index % n) + n) % n; }

}  // namespace

// Any new field that alters a mesh must be added here, or different looks would share one. The
// name is left out on purpose of sharing.
std::string HumanoidLook::Key() const {
  return Hex(skin) + Hex(hair) + Hex(shirt) + Hex(trousers) + Hex(shoes) + "/" +
         std::to_string(static_cast<int>(hairStyle)) + (shortSleeves ? "s" : "l") + (apron ? "a" : "") + "/" +
         std::to_string(static_cast<int>(build * 100.0f + 0.5f));
}

HumanoidLook HumanoidLook::Customer(int index) {
  const int i = Wrap(index, kCustomerLooks);
  // Strides that are coprime with the table sizes, so the twelve looks all differ.
  static constexpr HairStyle kStyles[] = {HairStyle::Short, HairStyle::Long, HairStyle::Bun,
                                          HairStyle::Short, HairStyle::Bald, HairStyle::Long};
  HumanoidLook l;
  l.name = "Customer" + std::to_string(i);
  l.skin = Palette::Skin[Wrap(i * 3 + 1, 5)];
  l.hair = Palette::Hair[Wrap(i * 2, 5)];
  l.shirt = Palette::Shirt[Wrap(i * 5, 8)];
  l.trousers = Palette::Trousers[Wrap(i * 3, 5)];
  l.shoes = Palette::Shoes[Wrap(i, 3)];
  l.hairStyle = kStyles[Wrap(i, 6)];
  l.shortSleeves = (i % 3) == 1;
  // Steps through 0.92 to 1.12; index 1 gives 7 % 5 = 2, so 1.02.
  l.build = 0.92f + 0.05f * static_cast<float>(Wrap(i * 7, 5));
  return l;
}

HumanoidLook HumanoidLook::Employee() {
  HumanoidLook l;
  l.name = "Employee";
  l.skin = Palette::Skin[1];
  l.hair = Palette::Hair[1];
  l.shirt = Palette::Uniform;
  l.trousers = Palette::Trousers[4];
  l.shoes = Palette::Shoes[0];
  l.hairStyle = HairStyle::Cap;
  l.shortSleeves = false;
  l.apron = true;
  l.build = 1.0f;
  return l;
}

}  // namespace game
