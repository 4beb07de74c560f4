#pragma once

#include <string>

#include "engine/math/Color.h"

namespace game {

enum class HairStyle { Short, Long, Bun, Bald, Cap };

// How one figure is dressed. The skeleton is the same for everyone, so the
// animation fits every look; only colours, hair and the width of the body
// change.
struct HumanoidLook {
  std::string name;
  engine::Color skin;
  engine::Color hair;
  engine::Color shirt;
  engine::Color trousers;
  engine::Color shoes;
  HairStyle hairStyle = HairStyle::Short;
  bool shortSleeves = false;
  bool apron = false;
  float build = 1.0f;  // body width factor, 0.9 .. 1.15

  // Cache key: looks with the same key share their meshes.
  std::string Key() const;

  // Customer looks, chosen by index (any int; it wraps). Neighbouring indices
  // differ in clothing, skin and hair.
  static HumanoidLook Customer(int index);
  static constexpr int kCustomerLooks = 12;
  // The store's employee: green shirt, red apron, cap.
  static HumanoidLook Employee();
};

}  // namespace game
