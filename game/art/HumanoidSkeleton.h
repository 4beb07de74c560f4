#pragma once

#include "engine/math/Vector3.h"

// The one skeleton every figure shares: bone names (the child objects the
// animation moves) and their rest offsets from the parent bone, in units. The
// figure faces +Z, its right hand is on +X, its feet stand on y = 0; it is
// about 1.8 units tall.
namespace game::HumanoidSkeleton {

inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArm[2] = {"LeftUpperArm", "RightUpperArm"};
inline constexpr const char* kLowerArm[2] = {"LeftLowerArm", "RightLowerArm"};
inline constexpr const char* kHand[2] = {"LeftHand", "RightHand"};
inline constexpr const char* kUpperLeg[2] = {"LeftUpperLeg", "RightUpperLeg"};
inline constexpr const char* kLowerLeg[2] = {"LeftLowerLeg", "RightLowerLeg"};
inline constexpr const char* kFoot[2] = {"LeftFoot", "RightFoot"};

// Props the game looks up by name below the figure's root; all start hidden.
inline constexpr const char* kPaperBag = "Paper bag";              // in the right hand; the hand's grip point
inline constexpr const char* kBankcard = "Bankcard";               // in the right hand
inline constexpr const char* kCashHandy = "CashHandy";             // in the right hand
inline constexpr const char* kShoppingBasket = "Shopping Basket";  // in the left hand; children are its slots
inline constexpr int kBasketSlots = 6;

inline constexpr float kRestHipHeight = 0.95f;
inline constexpr engine::Vector3 kSpineOffset{0, 0.06f, 0};  // from the hips
inline constexpr float kTorsoHeight = 0.50f;
inline constexpr engine::Vector3 kHeadOffset{0, 0.57f, 0};  // from the spine: the neck's base
inline constexpr float kHeadRadius = 0.115f;
inline constexpr float kHeadCenterY = 0.12f;  // above the neck's base
inline constexpr float kShoulderX = 0.215f;
inline constexpr float kShoulderY = 0.46f;  // above the spine
inline constexpr float kUpperArmLength = 0.29f;
inline constexpr float kLowerArmLength = 0.26f;
inline constexpr float kHipX = 0.095f;
inline constexpr float kHipY = -0.03f;  // below the hips
inline constexpr float kUpperLegLength = 0.44f;
inline constexpr float kLowerLegLength = 0.42f;
inline constexpr float kAnkleHeight = 0.06f;  // sole below the ankle
inline constexpr float kFootFront = 0.16f;    // toe ahead of the ankle
inline constexpr float kFootBack = 0.05f;     // heel behind the ankle

inline constexpr float Side(int side) { return side == 0 ? -1.0f : 1.0f; }

}  // namespace game::HumanoidSkeleton
