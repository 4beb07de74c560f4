/*
 * Builds a person as a tree of bone objects, each carrying one rigid vertex-coloured mesh, plus
 * hidden hand props and an Animator. The mesh functions model each body part around its bone's
 * origin, so rotating a bone swings the part about its joint. Build creates a root and hands it to
 * Dress, which adds bones parent first, takes meshes from the ArtCache, applies the rest pose and
 * attaches the shared controller last.
 */
#include "game/art/HumanoidFactory.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/art/HumanoidPose.h"
#include "game/art/HumanoidSkeleton.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace sk = HumanoidSkeleton;

namespace {

// Alpha is kept, so only the shade changes: a factor of 0.6 turns a channel of 0.5 into 0.3.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void AddPart(MeshBuilder& b, const Mesh& part, Vector3 at, Color c, Vector3 scale = Vector3::one(),
             Vector3 euler = Vector3::zero()) {
  b.Append(part, at, Quaternion::Euler(euler), scale, c);
}

// The look's build widens the hips but not their depth, so the fixed z positions of belt and apron
// fit every figure.
Mesh Pelvis(const HumanoidLook& l) {
  MeshBuilder b;
  const float w = 0.33f * l.build;
  b.Append(MeshBuilder::RoundedBox({w, 0.17f, 0.21f}, 0.05f, 2), Vector3(0, -0.03f, 0), Quaternion::identity(),
           Vector3::one(), l.trousers);
  // Slightly larger than the trousers block in width and depth (0.215 against 0.21), which keeps
  // the belt's faces from coinciding with the cloth and flickering.
  b.AddBox({0, 0.045f, 0}, {w + 0.01f, 0.035f, 0.215f}, Darker(l.trousers, 0.6f));  // belt
  if (l.apron) b.AddBox({0, -0.1f, 0.112f}, {w * 0.85f, 0.3f, 0.012f}, Palette::Apron);
  return b.Build("Pelvis");
}

Mesh Torso(const HumanoidLook& l) {
  MeshBuilder b;
  const float w = 0.36f * l.build;
  b.Append(MeshBuilder::RoundedBox({w, 0.52f, 0.22f}, 0.07f, 3), Vector3(0, 0.25f, 0), Quaternion::identity(),
           Vector3::one(), l.shirt);
  // These balls sit 0.01 inside the arm joints and cover the gap between torso and upper arm as
  // the arm swings.
  const Mesh shoulder = MeshBuilder::Sphere(0.062f * l.build, 12, 8);
  AddPart(b, shoulder, {-sk::kShoulderX + 0.01f, sk::kShoulderY - 0.005f, 0}, l.shirt);
  AddPart(b, shoulder, {sk::kShoulderX - 0.01f, sk::kShoulderY - 0.005f, 0}, l.shirt);
  b.Append(MeshBuilder::Cylinder(0.05f, 0.12f, 12), Vector3(0, 0.55f, 0), Quaternion::identity(), Vector3::one(),
           l.skin);
  if (l.apron) {
    b.AddBox({0, 0.2f, 0.113f}, {w * 0.72f, 0.4f, 0.012f}, Palette::Apron);
    // The apron's front face is at 0.113 + 0.006 = 0.119 and the badge's back at 0.121 - 0.002 =
    // 0.119, so the badge rests on the cloth. Move one and the other must follow.
    b.AddBox({0.07f, 0.32f, 0.121f}, {0.07f, 0.03f, 0.004f}, Palette::PriceTagWhite);  // name badge
    // Each strap is one box running right through the torso. At 0.225 deep against 0.22 it shows
    // 0.0025 at the front and at the back.
    b.AddBox({-w * 0.26f, 0.44f, 0.0f}, {0.025f, 0.02f, 0.225f}, Palette::Apron);      // straps
    b.AddBox({w * 0.26f, 0.44f, 0.0f}, {0.025f, 0.02f, 0.225f}, Palette::Apron);
  }
  return b.Build("Torso");
}

// The face looks along +z. Its features are placed as fractions of the head radius, so they follow
// the surface if the radius changes, while their sizes stay fixed.
Mesh HeadMesh(const HumanoidLook& l) {
  MeshBuilder b;
  const float cy = sk::kHeadCenterY;
  const float r = sk::kHeadRadius;
  AddPart(b, MeshBuilder::Sphere(r, 20, 14), {0, cy, 0}, l.skin, {0.94f, 1.06f, 1.0f});
  const Mesh ear = MeshBuilder::Sphere(0.028f, 8, 6);
  AddPart(b, ear, {-0.105f, cy, -0.005f}, Darker(l.skin, 0.95f), {0.6f, 1, 1});
  AddPart(b, ear, {0.105f, cy, -0.005f}, Darker(l.skin, 0.95f), {0.6f, 1, 1});
  b.AddBox({-0.04f, cy + 0.015f, r * 0.93f}, {0.022f, 0.026f, 0.012f}, Palette::Eye);
  b.AddBox({0.04f, cy + 0.015f, r * 0.93f}, {0.022f, 0.026f, 0.012f}, Palette::Eye);
  b.AddBox({-0.04f, cy + 0.05f, r * 0.9f}, {0.036f, 0.008f, 0.012f}, Darker(l.hair, 0.9f));  // brows
  b.AddBox({0.04f, cy + 0.05f, r * 0.9f}, {0.036f, 0.008f, 0.012f}, Darker(l.hair, 0.9f));
  b.AddBox({0, cy - 0.012f, r * 1.0f}, {0.022f, 0.035f, 0.03f}, Darker(l.skin, 0.92f));  // nose
  b.AddBox({0, cy - 0.055f, r * 0.86f}, {0.04f, 0.008f, 0.01f}, Darker(l.skin, 0.6f));   // mouth

  // Hair is a sphere 7% larger than the head. Each style flattens it and shifts it backwards, so
  // that it covers the skull but leaves the face free.
  const Mesh cap = MeshBuilder::Sphere(r * 1.07f, 20, 12);
  switch (l.hairStyle) {
    case HairStyle::Short:
      AddPart(b, cap, {0, cy + 0.045f, -0.035f}, l.hair, {1.0f, 0.85f, 0.95f});
      break;
    case HairStyle::Long:
      AddPart(b, cap, {0, cy + 0.035f, -0.025f}, l.hair, {1.02f, 0.88f, 1.0f});
      b.Append(MeshBuilder::RoundedBox({0.23f, 0.24f, 0.09f}, 0.04f, 2), Vector3(0, cy - 0.08f, -0.07f),
               Quaternion::identity(), Vector3::one(), l.hair);
      break;
    case HairStyle::Bun:
      AddPart(b, cap, {0, cy + 0.045f, -0.035f}, l.hair, {1.0f, 0.85f, 0.95f});
      AddPart(b, MeshBuilder::Sphere(0.055f, 12, 8), {0, cy + 0.1f, -0.1f}, l.hair);
      break;
    case HairStyle::Bald:
      // Flattened to 0.55 and lowered, it reaches only about 0.59 r above its centre, while the
      // skull rises to 1.06 r. The crown stays bare above a fringe of hair.
      AddPart(b, cap, {0, cy - 0.01f, -0.045f}, l.hair, {1.0f, 0.55f, 0.9f});
      break;
    case HairStyle::Cap:
      AddPart(b, cap, {0, cy + 0.02f, -0.03f}, l.hair, {1.0f, 0.8f, 0.98f});
      b.Append(MeshBuilder::Cylinder(r * 1.04f, 0.08f, 20), Vector3(0, cy + 0.075f, -0.005f), Quaternion::identity(),
               Vector3::one(), l.shirt);
      AddPart(b, MeshBuilder::Sphere(r * 1.04f, 20, 10), {0, cy + 0.11f, -0.005f}, l.shirt, {1, 0.45f, 1});
      // The peak starts 0.01 inside the head radius and ends 0.1 beyond it, so no gap opens
      // between it and the band.
      b.AddBox({0, cy + 0.075f, r + 0.045f}, {0.17f, 0.015f, 0.11f}, Darker(l.shirt, 0.8f));
      break;
  }
  return b.Build("Head");
}

// The origin is the shoulder and the arm hangs along -y. With short sleeves a wider, shorter shirt
// capsule encloses the skin one: at build 1 their radii are 0.0575 and 0.045.
Mesh UpperArm(const HumanoidLook& l) {
  MeshBuilder b;
  const float r = 0.05f * l.build;
  if (l.shortSleeves) {
    AddPart(b, MeshBuilder::Capsule(r * 0.9f, sk::kUpperArmLength + 0.03f, 10, 4), {0, -0.14f, 0}, l.skin);
    AddPart(b, MeshBuilder::Capsule(r * 1.15f, 0.17f, 10, 4), {0, -0.06f, 0}, l.shirt);
  } else {
    AddPart(b, MeshBuilder::Capsule(r, sk::kUpperArmLength + 0.04f, 10, 4), {0, -0.14f, 0}, l.shirt);
  }
  return b.Build("UpperArm");
}

Mesh LowerArm(const HumanoidLook& l) {
  MeshBuilder b;
  const float r = 0.043f * l.build;
  // Must follow the same sleeve choice as UpperArm, or the arm changes colour at the elbow.
  const Color c = l.shortSleeves ? l.skin : l.shirt;
  AddPart(b, MeshBuilder::Capsule(r, sk::kLowerArmLength + 0.03f, 10, 4), {0, -0.125f, 0}, c);
  if (!l.shortSleeves) AddPart(b, MeshBuilder::Cylinder(r * 1.08f, 0.03f, 10), {0, -0.23f, 0}, Darker(c, 0.85f));
  return b.Build("LowerArm");
}

// Symmetric across x, so a single mesh serves both hands; the small tilted block on the +z edge is
// the thumb. Hand size ignores the look's build.
Mesh HandMesh(const HumanoidLook& l) {
  MeshBuilder b;
  b.Append(MeshBuilder::RoundedBox({0.045f, 0.1f, 0.08f}, 0.018f, 2), Vector3(0, -0.05f, 0.005f),
           Quaternion::identity(), Vector3::one(), l.skin);
  b.Append(MeshBuilder::RoundedBox({0.025f, 0.05f, 0.025f}, 0.01f, 1), Vector3(0, -0.035f, 0.05f),
           Quaternion::Euler(-25, 0, 0), Vector3::one(), l.skin);
  return b.Build("Hand");
}

Mesh UpperLeg(const HumanoidLook& l) {
  MeshBuilder b;
  AddPart(b, MeshBuilder::Capsule(0.072f * l.build, sk::kUpperLegLength + 0.05f, 12, 4), {0, -0.21f, 0}, l.trousers);
  return b.Build("UpperLeg");
}

Mesh LowerLeg(const HumanoidLook& l) {
  MeshBuilder b;
  AddPart(b, MeshBuilder::Capsule(0.058f * l.build, sk::kLowerLegLength + 0.04f, 12, 4), {0, -0.2f, 0}, l.trousers);
  return b.Build("LowerLeg");
}

Mesh FootMesh(const HumanoidLook& l) {
  MeshBuilder b;
  const float length = sk::kFootFront + sk::kFootBack;
  // The origin is the ankle. Raising the centre by half the 0.075 height puts the underside
  // exactly at -kAnkleHeight, and the z offset makes the shoe run from -kFootBack to kFootFront.
  // The sole below uses half its own 0.012 height the same way, so both end at ground level.
  b.Append(MeshBuilder::RoundedBox({0.095f, 0.075f, length}, 0.03f, 2),
           Vector3(0, -sk::kAnkleHeight + 0.0375f, (sk::kFootFront - sk::kFootBack) * 0.5f), Quaternion::identity(),
           Vector3::one(), l.shoes);
  b.AddBox({0, -sk::kAnkleHeight + 0.006f, (sk::kFootFront - sk::kFootBack) * 0.5f}, {0.1f, 0.012f, length + 0.005f},
           Darker(l.shoes, 0.55f));
  return b.Build("Foot");
}

Mesh PaperBag() {
  MeshBuilder b;
  // Held at the origin (the grip); the bag hangs below, its wide side along
  // the walking direction so it clears the leg.
  b.AddBox({0.03f, -0.25f, 0}, {0.12f, 0.3f, 0.26f}, Palette::Paper);
  // A rim slightly wider than the bag, hiding its top edge at -0.1. The two posts rise from there
  // to the bar at the grip.
  b.AddBox({0.03f, -0.105f, 0}, {0.125f, 0.015f, 0.265f}, Darker(Palette::Paper, 0.85f));
  b.AddBox({0.03f, -0.05f, -0.05f}, {0.012f, 0.1f, 0.012f}, Darker(Palette::Paper, 0.7f));
  b.AddBox({0.03f, -0.05f, 0.05f}, {0.012f, 0.1f, 0.012f}, Darker(Palette::Paper, 0.7f));
  b.AddBox({0.03f, 0.0f, 0}, {0.012f, 0.012f, 0.11f}, Darker(Palette::Paper, 0.7f));
  return b.Build("PaperBag");
}

Mesh Basket() {
  MeshBuilder b;
  const Color c = Palette::Basket, dark = Darker(Palette::Basket, 0.75f);
  // Heights are measured from the grip at the origin, so top is negative: the walls run from top -
  // h = -0.27 up to -0.1.
  const float w = 0.2f, d = 0.34f, h = 0.17f, top = -0.1f, t = 0.012f;
  b.AddBox({-0.01f, top - h, 0}, {w, t, d}, dark);
  b.AddBox({-0.01f - w / 2, top - h / 2, 0}, {t, h, d}, c);
  b.AddBox({-0.01f + w / 2, top - h / 2, 0}, {t, h, d}, c);
  b.AddBox({-0.01f, top - h / 2, -d / 2}, {w, h, t}, c);
  b.AddBox({-0.01f, top - h / 2, d / 2}, {w, h, t}, c);
  b.AddBox({-0.01f, top, 0}, {0.014f, 0.014f, d * 0.5f}, dark);  // handle bar
  b.AddBox({-0.01f, top * 0.5f, -d * 0.25f}, {0.014f, -top, 0.014f}, dark);
  b.AddBox({-0.01f, top * 0.5f, d * 0.25f}, {0.014f, -top, 0.014f}, dark);
  return b.Build("Basket");
}

Mesh Card() {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, {0.086f, 0.004f, 0.054f}, Palette::BankCard);
  // Half sunk into the card: its top is at 0.0035, the card's at 0.002.
  b.AddBox({-0.02f, 0.0025f, 0.008f}, {0.016f, 0.002f, 0.012f}, Palette::SignYellow);  // chip
  return b.Build("Bankcard");
}

Mesh Cash() {
  MeshBuilder b;
  // Each note is raised by 0.0035, more than its 0.003 thickness, so the notes never intersect.
  // They are fanned at -6, 0 and 6 degrees.
  for (int i = 0; i < 3; ++i)
    b.Append(MeshBuilder::Box({0.14f, 0.003f, 0.066f}),
             Vector3(0.004f * static_cast<float>(i), 0.0035f * static_cast<float>(i), 0),
             Quaternion::Euler(0, 6.0f * static_cast<float>(i - 1), 0), Vector3::one(), Palette::CashNote);
  return b.Build("CashHandy");
}

}  // namespace

HumanoidFactory::HumanoidFactory(engine::Engine& engine) : engine_(engine), cache_(ArtCache::Of(engine)) {}

// States hold only lengths and transitions, with no clips; the limbs are moved by the pose
// function set at the end.
engine::AnimatorController HumanoidFactory::MakeController() {
  using engine::AnimatorConditionMode;
  engine::AnimatorController c;
  c.name = "Humanoid";
  c.AddParameter("Speed", engine::AnimatorParameterType::Float, 0);
  engine::AnimatorLayer& base = c.AddLayer("Base", 1);
  base.defaultState = "Idle";
  // Idle and Walk share the threshold 0.1 with opposite comparisons, so at exactly 0.1 neither
  // condition holds and the current state stays.
  base.AddState("Idle", kIdleLength, true).When("Speed", AnimatorConditionMode::Greater, 0.1f, "Walk");
  base.AddState("Walk", kWalkLength, true).When("Speed", AnimatorConditionMode::Less, 0.1f, "Idle");
  base.AddState("HighPick", kHighPickLength, false).Then("Idle");
  base.AddState("MiddlePick", kMiddlePickLength, false).Then("Idle");
  base.AddState("LowPick", kLowPickLength, false).Then("Idle");
  // Needs a higher speed than Idle does: at 0.2 a figure keeps holding the card, whereas an idle
  // one would start to walk.
  base.AddState("HoldCard", kHoldCardLength, true).When("Speed", AnimatorConditionMode::Greater, 0.3f, "Walk");
  base.AddState("HipWaitNoMirror", kHipWaitLength, false)
      .When("Speed", AnimatorConditionMode::Greater, 0.3f, "Walk")
      .Then("Idle");
  base.AddState("Scan", kScanLength, false).Then("Idle");
  // Has to follow the last base.AddState, since a state added later would miss this fade. The
  // Carry layer's state is not touched.
  for (engine::AnimatorState& s : base.states) s.fadeIn = 0.25f;
  engine::AnimatorLayer& carry = c.AddLayer("Carry", 0);
  carry.AddState("HoldBag", 1.0f, true);
  c.pose = &HumanoidPose::Drive;
  return c;
}

std::shared_ptr<const engine::AnimatorController> HumanoidFactory::Controller() {
  // All figures of one engine share this controller, so per-figure state must not be put in it.
  return cache_.GetController("Humanoid", &HumanoidFactory::MakeController);
}

// An empty name falls back to the look's own. The batch spans both the root's creation and Dress,
// which opens another for itself, so batches have to nest.
GameObject& HumanoidFactory::Build(const HumanoidLook& look, Transform* parent, std::string name) {
  engine::Scene& scene = engine_.scene();
  engine::SceneBatch batch(scene);
  GameObject& root = scene.Create(name.empty() ? look.name : std::move(name), parent);
  Dress(root, look);
  return root;
}

GameObject& HumanoidFactory::BuildCustomer(int lookIndex, Transform* parent) {
  return Build(HumanoidLook::Customer(lookIndex), parent);
}

GameObject& HumanoidFactory::BuildEmployee(Transform* parent) { return Build(HumanoidLook::Employee(), parent); }

// Adds to whatever the root already holds and removes nothing, so a second call on the same root
// would give it a second skeleton.
void HumanoidFactory::Dress(GameObject& root, const HumanoidLook& look) {
  engine::Scene& scene = engine_.scene();
  engine::SceneBatch batch(scene);
  // Looks with equal Key() share meshes. Any look field that a mesh function reads must therefore
  // be reflected in Key(), or one figure would appear with another's parts.
  const std::string key = "Humanoid/" + look.Key() + "/";
  const auto material = cache_.VertexColored();
  auto part = [&](const char* boneName, Transform& parent, Vector3 offset, const char* meshKey,
                  Mesh (*build)(const HumanoidLook&)) -> Transform& {
    GameObject& bone = scene.Create(boneName, &parent);
    bone.transform().SetLocalPosition(offset);
    if (build)
      bone.AddComponent<engine::MeshRenderer>(
          cache_.GetMeshWhenDrawn(key + meshKey, [build, look] { return build(look); }), material);
    return bone.transform();
  };
  // Props don't depend on the look, so their keys leave it out and every figure shares them. They
  // start inactive and stay hidden until something activates them.
  auto prop = [&](const char* propName, Transform& parent, Vector3 offset, Vector3 euler, const char* meshKey,
                  Mesh (*build)()) -> GameObject& {
    GameObject& o = scene.Create(propName, &parent);
    o.transform().SetLocalPosition(offset);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<engine::MeshRenderer>(cache_.GetMesh(std::string("Humanoid/Prop/") + meshKey, build), material);
    o.SetActive(false);
    return o;
  };

  Transform& hips = part(sk::kHips, root.transform(), {0, sk::kRestHipHeight, 0}, "Pelvis", &Pelvis);
  Transform& spine = part(sk::kSpine, hips, sk::kSpineOffset, "Torso", &Torso);
  part(sk::kHead, spine, sk::kHeadOffset, "Head", &HeadMesh);
  Transform* hands[2] = {nullptr, nullptr};
  // Builds one arm and one leg per side. Side(s) mirrors the x offsets, while both sides use the
  // same mesh keys and so the same meshes.
  for (int s = 0; s < 2; ++s) {
    Transform& upper =
        part(sk::kUpperArm[s], spine, {sk::Side(s) * sk::kShoulderX, sk::kShoulderY, 0}, "UpperArm", &UpperArm);
    Transform& lower = part(sk::kLowerArm[s], upper, {0, -sk::kUpperArmLength, 0}, "LowerArm", &LowerArm);
    hands[s] = &part(sk::kHand[s], lower, {0, -sk::kLowerArmLength, 0}, "Hand", &HandMesh);
    Transform& thigh = part(sk::kUpperLeg[s], hips, {sk::Side(s) * sk::kHipX, sk::kHipY, 0}, "UpperLeg", &UpperLeg);
    Transform& shin = part(sk::kLowerLeg[s], thigh, {0, -sk::kUpperLegLength, 0}, "LowerLeg", &LowerLeg);
    part(sk::kFoot[s], shin, {0, -sk::kLowerLegLength, 0}, "Foot", &FootMesh);
  }

  // Bag, card and cash all sit in hands[1] and would overlap if shown together. The basket has the
  // other hand to itself.
  prop(sk::kPaperBag, *hands[1], {0, -0.07f, 0}, {}, "PaperBag", &PaperBag);
  prop(sk::kBankcard, *hands[1], {0, -0.1f, 0.03f}, {}, "Bankcard", &Card);
  prop(sk::kCashHandy, *hands[1], {0, -0.1f, 0.03f}, {0, 90, 0}, "CashHandy", &Cash);
  GameObject& basket = prop(sk::kShoppingBasket, *hands[0], {0, -0.06f, 0}, {}, "Basket", &Basket);
  // Empty anchors for goods, hidden along with the basket as its children. They fill two columns
  // row by row: slot 3 gets x = -0.01 + 0.045 = 0.035 and z = -0.1 + 0.1 = 0. The height -0.26 is
  // just above the basket floor, whose top is at -0.264.
  for (int i = 0; i < sk::kBasketSlots; ++i) {
    GameObject& slot = scene.Create("BasketSlot" + std::to_string(i), &basket.transform());
    slot.transform().SetLocalPosition(
        {-0.01f + (i % 2 == 0 ? -0.045f : 0.045f), -0.26f, -0.1f + 0.1f * static_cast<float>(i / 2)});
  }

  // Apply receives only the root and reaches the bones through it, so the skeleton must be
  // complete by now.
  HumanoidPose::Apply(BodyPose::Rest(), root.transform());
  root.AddComponent<engine::Animator>(Controller());
}

}  // namespace game
