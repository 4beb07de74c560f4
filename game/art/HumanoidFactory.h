#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "game/art/HumanoidLook.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ArtCache;

// Low-poly people: customers in a dozen looks and the store's employee.
//
// A figure stands on y = 0 at its root's origin, faces +Z and is about 1.85
// units tall and 0.5 wide; a capsule of radius kRadius and height kHeight
// centred at y = kHeight / 2 fits it. Its joints are child objects named as in
// HumanoidSkeleton.h ("Hips", "Spine", "Head", "LeftUpperArm", ... "RightFoot"),
// each carrying the mesh of its body part, so the animator moves real
// transforms. Below the root are also the hidden props "Paper bag",
// "Bankcard", "CashHandy" (right hand) and "Shopping Basket" (left hand,
// whose children are kBasketSlots slots "BasketSlot0".."BasketSlot5").
//
// The root carries an Animator playing Controller():
//   float "Speed" (0 stands, 1 walks; the stride grows up to about 2.5)
//   layer 0 "Base": "Idle" (loop) <-> "Walk" (loop) by Speed above / below 0.1;
//     "HighPick", "MiddlePick", "LowPick" (reach from 0.1 s, hold until just
//     past half the clip, put the good into the basket, then "Idle");
//     "HoldCard" (loop, right hand held out with card or cash);
//     "HipWaitNoMirror" (left hand on the hip, then "Idle");
//     "Scan" (the employee sweeps a good over the scanner, then "Idle").
//     The one-shot states leave for "Walk" once Speed rises above 0.3.
//   layer 1 "Carry" (weight 0 until the game sets it): "HoldBag", the right
//     arm holding the paper bag.
class HumanoidFactory {
 public:
  static constexpr float kHeight = 1.82f;
  static constexpr float kRadius = 0.3f;
  static constexpr float kIdleLength = 3.2f;
  static constexpr float kWalkLength = 1.0f;
  static constexpr float kHighPickLength = 4.6f;
  static constexpr float kMiddlePickLength = 4.4f;
  static constexpr float kLowPickLength = 4.8f;
  static constexpr float kHoldCardLength = 2.0f;
  static constexpr float kHipWaitLength = 2.4f;
  static constexpr float kScanLength = 0.9f;

  explicit HumanoidFactory(engine::Engine& engine);

  // A new figure under parent (a template parent makes it part of that template).
  engine::GameObject& Build(const HumanoidLook& look, engine::Transform* parent = nullptr, std::string name = {});
  engine::GameObject& BuildCustomer(int lookIndex, engine::Transform* parent = nullptr);
  engine::GameObject& BuildEmployee(engine::Transform* parent = nullptr);
  // Gives an existing object (say a template root that also gets the game's
  // behaviours) the skeleton, meshes, props and animator.
  void Dress(engine::GameObject& root, const HumanoidLook& look);

  // Shared by every figure.
  std::shared_ptr<const engine::AnimatorController> Controller();
  static engine::AnimatorController MakeController();

 private:
  engine::Engine& engine_;
  ArtCache& cache_;
};

}  // namespace game
