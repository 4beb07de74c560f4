/*
 * Builds the shop's props as scene objects. Fixed geometry is merged into one vertex-coloured
 * mesh, while parts that move, light up or are addressed by name become child objects. Glass and
 * glowing faces go into submeshes of their own, so the material list given to a renderer has to
 * follow the submesh order. Meshes, clips and shared materials come from the ArtCache by string
 * key, so whatever changes a mesh's shape has to be part of its key. Shelves, fridges and freezers
 * pass their row positions to AddRows, which adds the slots, price tags and highlights, and
 * several of those positions repeat numbers from the mesh functions and must change with them.
 */
#include "game/art/PropFactory.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/art/Palette.h"
#include "game/art/WorldText.h"

namespace game {

using engine::AnimationClip;
using engine::AnimationProperty;
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace P = Palette;

namespace {

// The submesh number is also the place in the renderer's material list: vertex colours first, then
// glass, then glow, as Fridge and CheckoutCounter pass them.
constexpr int kGlassSubmesh = 1;
constexpr int kGlowSubmesh = 2;

// Scales the three colour parts and leaves alpha alone. Nothing is clamped, so a factor above 1
// could push a part past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The cylinder is centred on at, with its axis along Y until euler turns it: {0, 0, 90} lays it
// along X, as for the dumpster's wheels, and {90, 0, 0} along Z, as for the belt's rollers.
void Cyl(MeshBuilder& b, float r, float h, Vector3 at, Color c, Vector3 euler = Vector3::zero(), int submesh = 0,
         int segments = 16) {
  b.Append(MeshBuilder::Cylinder(r, h, segments), at, Quaternion::Euler(euler), Vector3::one(), c, submesh);
}

// An open-topped carton: floor and four walls, outside colour out, the floor darker.
void OpenCarton(MeshBuilder& b, Vector3 size, Color outside, Color inside) {
  // The carton is centred on the origin, so its floor lies at -h / 2 and its rim at h / 2. The
  // side walls are two wall thicknesses shorter than the box is deep, so they fit between front
  // and back without overlapping at the corners.
  const float t = 0.012f, w = size.x, h = size.y, d = size.z;
  b.AddBox({0, -h / 2 + t / 2, 0}, {w - 2 * t, t, d - 2 * t}, inside);
  b.AddBox({0, 0, d / 2 - t / 2}, {w, h, t}, outside);
  b.AddBox({0, 0, -d / 2 + t / 2}, {w, h, t}, outside);
  b.AddBox({w / 2 - t / 2, 0, 0}, {t, h, d - 2 * t}, Shade(outside, 0.95f));
  b.AddBox({-w / 2 + t / 2, 0, 0}, {t, h, d - 2 * t}, Shade(outside, 0.95f));
  // Inner faces read darker: a thin lining just inside the walls.
  b.AddBox({0, 0, d / 2 - t - 0.001f}, {w - 2 * t, h - 0.004f, 0.002f}, inside);
  // The lining is 0.002 thick and lies against the wall's inner face. Being 0.004 lower than the
  // wall, it stops 0.002 short of the rim and shares no top face with it.
  b.AddBox({0, 0, -d / 2 + t + 0.001f}, {w - 2 * t, h - 0.004f, 0.002f}, inside);
  b.AddBox({w / 2 - t - 0.001f, 0, 0}, {0.002f, h - 0.004f, d - 2 * t}, inside);
  b.AddBox({-w / 2 + t + 0.001f, 0, 0}, {0.002f, h - 0.004f, d - 2 * t}, inside);
}

// One lid flap of a box of the given size, drawn from its hinge towards +X
// (side 0) or -X (side 1).
Mesh Flap(Vector3 box, int side, bool tape) {
  // The hinge is at x = 0 and the flap is half the box wide, so turning the object about its own Z
  // swings it on the box's edge, and two flaps meet in the middle when shut.
  MeshBuilder b;
  const float s = side == 0 ? 1.0f : -1.0f;
  const float w = box.x / 2;
  b.AddBox({s * w / 2, 0.005f, 0}, {w, 0.01f, box.z}, P::Cardboard);
  // This sheet reaches 0.0015 below the flap, so the underside shows the inside colour once the
  // flap is open.
  b.AddBox({s * w / 2, -0.0005f, 0}, {w - 0.02f, 0.002f, box.z - 0.02f}, P::CardboardInside);
  // The strip ends exactly at the free edge: its centre is 0.03 short of it and it is 0.06 wide.
  // The strips of two shut flaps therefore read as one tape 0.12 wide over the seam.
  if (tape) b.AddBox({s * (w - 0.03f), 0.0105f, 0}, {0.06f, 0.002f, box.z + 0.004f}, P::Tape);
  return b.Build("Flap");
}

// Both flaps turn about Z by the same angle with opposite signs, because their meshes reach in
// opposite directions from the hinge. Closing runs the same three poses backwards. The names left
// and right are paths below the object that carries the Animation, so they have to match the
// children created there.
AnimationClip FlapClip(const std::string& name, const std::string& left, const std::string& right, bool open) {
  AnimationClip c(name, false);
  const float a = PropFactory::kFlapOpenAngle, t = PropFactory::kFlapClipLength;
  auto keys = [&](float s) {
    const Vector3 shut(0, 0, 0), mid(0, 0, s * a * 0.5f), wide(0, 0, s * a);
    return open ? std::vector<engine::AnimationKey>{{0, shut}, {t * 0.5f, mid}, {t, wide}}
                : std::vector<engine::AnimationKey>{{0, wide}, {t * 0.5f, mid}, {t, shut}};
  };
  c.Add(left, AnimationProperty::LocalEulerAngles, keys(1));
  c.Add(right, AnimationProperty::LocalEulerAngles, keys(-1));
  return c;
}

// The empty path means the object that carries the Animation, so both dumpster lids can use the
// same clips. The angle is negated because the lid reaches from its hinge towards +Z, and a
// negative turn about X lifts that front edge.
AnimationClip LidClip(const std::string& name, bool open) {
  AnimationClip c(name, false);
  const float a = -PropFactory::kLidOpenAngle, t = PropFactory::kLidClipLength;
  const Vector3 shut(0, 0, 0), mid(a * 0.5f, 0, 0), wide(a, 0, 0);
  c.Add("", AnimationProperty::LocalEulerAngles,
        open ? std::vector<engine::AnimationKey>{{0, shut}, {t * 0.5f, mid}, {t, wide}}
             : std::vector<engine::AnimationKey>{{0, wide}, {t * 0.5f, mid}, {t, shut}});
  return c;
}

Mesh SmallBoxBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kSmallBoxSize;
  OpenCarton(b, s, P::Cardboard, P::CardboardInside);
  // Printing on the long sides: a darker panel with a red stripe, and tape ends.
  for (float z : {s.z / 2 + 0.001f, -s.z / 2 - 0.001f}) {
    b.AddBox({-0.12f, -0.02f, z}, {0.2f, 0.12f, 0.002f}, P::CardboardDark);
    // Scaling z moves a layer slightly further out on the front and on the back alike, whatever
    // its sign. The stripe and the tape thus lie in front of the panel instead of flickering
    // against it.
    b.AddBox({-0.12f, 0.035f, z * 1.002f}, {0.2f, 0.018f, 0.002f}, P::SignRed);
    b.AddBox({0, s.y / 2 - 0.04f, z * 1.004f}, {0.06f, 0.08f, 0.002f}, P::Tape);
  }
  return b.Build("SmallBox");
}

Mesh BigBoxBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kBigBoxSize;
  OpenCarton(b, s, P::Cardboard, P::CardboardInside);
  // Both faces are moved out by 0.001, half the thickness of the printing, so its back touches the
  // wall and its front stands 0.002 proud.
  for (float z : {s.z / 2 + 0.001f, -s.z / 2 - 0.001f}) {
    // A strip 0.18 long whose centre is 0.09 below the rim ends exactly at the rim, where the tape
    // on the flaps takes over.
    b.AddBox({0, s.y / 2 - 0.09f, z}, {0.1f, 0.18f, 0.002f}, P::Tape);  // tape down from the seam
    b.AddBox({0, -s.y / 2 + 0.09f, z}, {0.1f, 0.18f, 0.002f}, P::Tape);
    b.AddBox({0.28f, 0.05f, z}, {0.26f, 0.2f, 0.002f}, P::CardboardDark);
    b.AddBox({0.28f, 0.05f, z * 1.002f}, {0.2f, 0.03f, 0.002f}, P::SignRed);
    b.AddBox({-0.3f, 0.12f, z}, {0.05f, 0.14f, 0.002f}, P::Ink);  // "this side up" arrows
    b.AddBox({-0.22f, 0.12f, z}, {0.05f, 0.14f, 0.002f}, P::Ink);
  }
  for (float x : {s.x / 2 + 0.001f, -s.x / 2 - 0.001f}) {
    b.AddBox({x, 0, 0}, {0.002f, 0.06f, s.z * 0.7f}, P::Tape);              // a band round the middle
    b.AddBox({x, 0.15f, 0.15f}, {0.002f, 0.16f, 0.22f}, P::PriceTagWhite);  // shipping label
    b.AddBox({x * 1.002f, 0.17f, 0.15f}, {0.002f, 0.02f, 0.18f}, P::Ink);
    b.AddBox({x * 1.002f, 0.12f, 0.15f}, {0.002f, 0.015f, 0.14f}, P::InkSoft);
  }
  return b.Build("BigBox");
}

Mesh DumpsterBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kDumpsterSize;
  // Unlike the cartons, the dumpster stands on y = 0, and the space below bottom is for the
  // wheels. The lids and the Inside point are placed by Dumpster from its own numbers, so a change
  // to bottom or top here has to be carried over there.
  const float bottom = 0.15f, top = 1.2f, h = top - bottom, t = 0.04f;
  b.AddBox({0, bottom + t / 2, 0}, {s.x - 0.04f, t, s.z - 0.04f}, Shade(P::DumpsterGreen, 0.55f));
  b.AddBox({0, bottom + h / 2, s.z / 2 - t / 2}, {s.x, h, t}, P::DumpsterGreen);
  b.AddBox({0, bottom + h / 2, -s.z / 2 + t / 2}, {s.x, h, t}, P::DumpsterGreen);
  b.AddBox({s.x / 2 - t / 2, bottom + h / 2, 0}, {t, h, s.z - 2 * t}, Shade(P::DumpsterGreen, 0.92f));
  b.AddBox({-s.x / 2 + t / 2, bottom + h / 2, 0}, {t, h, s.z - 2 * t}, Shade(P::DumpsterGreen, 0.92f));
  // The dark sheets line the inner wall faces, 0.004 thick and a little lower than the walls, so
  // the inside reads as shadow without sharing faces with the painted outside.
  b.AddBox({0, bottom + h / 2, s.z / 2 - t - 0.002f}, {s.x - 2 * t, h - 0.01f, 0.004f}, Shade(P::DumpsterGreen, 0.4f));
  b.AddBox({0, bottom + h / 2, -s.z / 2 + t + 0.002f}, {s.x - 2 * t, h - 0.01f, 0.004f}, Shade(P::DumpsterGreen, 0.4f));
  b.AddBox({s.x / 2 - t - 0.002f, bottom + h / 2, 0}, {0.004f, h - 0.01f, s.z - 2 * t}, Shade(P::DumpsterGreen, 0.4f));
  b.AddBox({-s.x / 2 + t + 0.002f, bottom + h / 2, 0}, {0.004f, h - 0.01f, s.z - 2 * t}, Shade(P::DumpsterGreen, 0.4f));
  // Rim, ribs and the side pockets of the lifting arms.
  b.AddBox({0, top - 0.02f, 0}, {s.x + 0.04f, 0.05f, s.z + 0.04f}, Shade(P::DumpsterGreen, 0.8f));
  b.AddBox({0, top - 0.02f, 0}, {s.x - 0.06f, 0.06f, s.z - 0.06f}, Shade(P::DumpsterGreen, 0.4f));
  for (float x : {-0.6f, 0.0f, 0.6f})
    b.AddBox({x, bottom + h * 0.5f, s.z / 2 + 0.015f}, {0.06f, h * 0.9f, 0.03f}, Shade(P::DumpsterGreen, 0.85f));
  // The pockets sit on the outer side walls, moved out by 0.005 and 0.05 wide, so 0.03 shows
  // outside and the rest is sunk in the wall.
  for (float x : {-s.x / 2 - 0.005f, s.x / 2 + 0.005f}) b.AddBox({x, 0.85f, 0}, {0.05f, 0.12f, 0.5f}, P::MetalDark);
  b.AddBox({0.5f, 0.75f, s.z / 2 + 0.035f}, {0.3f, 0.16f, 0.006f}, P::SignYellow);  // warning plate
  b.AddBox({0.5f, 0.75f, s.z / 2 + 0.039f}, {0.24f, 0.03f, 0.004f}, P::Ink);
  // Wheels under the corners.
  for (float x : {-0.75f, 0.75f})
    for (float z : {-0.4f, 0.4f}) {
      Cyl(b, 0.07f, 0.05f, {x, 0.075f, z}, P::Rubber, {0, 0, 90}, 0, 12);
      b.AddBox({x, 0.13f, z}, {0.1f, 0.05f, 0.1f}, P::MetalDark);
    }
  return b.Build("Dumpster");
}

Mesh DumpsterLid() {
  MeshBuilder b;
  // Each lid is 0.01 narrower than half the dumpster. Centred a quarter of the width from the
  // middle, the two lids leave a gap of 0.01 between them. The depth is 0.04 more than the body's,
  // for an overhang of 0.02 at front and back.
  const float w = PropFactory::kDumpsterSize.x / 2 - 0.01f, d = PropFactory::kDumpsterSize.z + 0.04f;
  // The lid starts at z = 0, the hinge line, and reaches forward, so LidClip can turn the object
  // itself without a separate pivot.
  b.AddBox({0, 0.02f, d / 2}, {w, 0.04f, d}, P::DumpsterLid);
  for (float z : {0.3f, 0.65f}) b.AddBox({0, 0.045f, z}, {w - 0.1f, 0.012f, 0.06f}, Shade(P::DumpsterLid, 0.8f));
  b.AddBox({0, 0.0f, d + 0.02f}, {w * 0.5f, 0.05f, 0.04f}, P::Rubber);   // grip along the front edge
  Cyl(b, 0.025f, w, {0, 0.02f, 0.0f}, P::MetalDark, {0, 0, 90}, 0, 10);  // hinge pin
  return b.Build("DumpsterLid");
}

Mesh WoodDoor() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kDoorSize;
  // The hinge edge is at x = 0 and the foot at y = 0, so turning the object about Y swings the
  // door. GlassDoor is laid out the same way.
  b.AddBox({s.x / 2, s.y / 2, 0}, {s.x, s.y, 0.05f}, P::Wood);
  for (float z : {0.026f, -0.026f}) {
    // The panels stand 0.003 out of the door's face, which is at 0.025, so they do not flicker
    // against the wood.
    b.AddBox({s.x / 2, 1.5f, z}, {0.7f, 0.8f, 0.004f}, P::WoodLight);
    b.AddBox({s.x / 2, 0.55f, z}, {0.7f, 0.7f, 0.004f}, P::WoodLight);
  }
  for (float y : {0.3f, 1.8f}) Cyl(b, 0.015f, 0.12f, {0.0f, y, 0}, P::MetalDark, {}, 0, 8);
  return b.Build("Door");
}

void DoorHandles(MeshBuilder& b, float x) {
  for (float z : {1.0f, -1.0f}) {
    b.AddBox({x, 1.0f, z * 0.032f}, {0.04f, 0.16f, 0.012f}, P::MetalLight);
    b.AddBox({x - 0.05f, 1.04f, z * 0.055f}, {0.13f, 0.022f, 0.022f}, P::MetalLight);
    b.AddBox({x, 1.04f, z * 0.045f}, {0.02f, 0.02f, 0.03f}, P::MetalLight);
  }
}

Mesh WoodDoorWithHandles() {
  MeshBuilder b;
  b.Append(WoodDoor(), engine::Matrix4x4::identity());
  DoorHandles(b, 0.88f);
  return b.Build("Door");
}

Mesh GlassDoor() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kDoorSize;
  const float f = 0.08f;
  const Color frame = P::MetalDark;
  b.AddBox({f / 2, s.y / 2, 0}, {f, s.y, 0.05f}, frame);
  b.AddBox({s.x - f / 2, s.y / 2, 0}, {f, s.y, 0.05f}, frame);
  b.AddBox({s.x / 2, s.y - f / 2, 0}, {s.x - 2 * f, f, 0.05f}, frame);
  b.AddBox({s.x / 2, 0.12f, 0}, {s.x - 2 * f, 0.24f, 0.05f}, frame);
  b.AddBox({s.x / 2, s.y / 2 + 0.12f, 0}, {s.x, 0.008f, 0.052f}, P::MetalLight);  // trim line
  // The pane is thinner than the frame and has its own submesh, to which SignDoor gives the glass
  // material as the second entry of its list.
  b.AddBox({s.x / 2, s.y / 2 + 0.12f, 0}, {s.x - 2 * f, s.y - f - 0.24f, 0.012f}, P::Glass, kGlassSubmesh);
  for (float z : {1.0f, -1.0f}) {
    b.AddBox({s.x * 0.52f, 1.0f, z * 0.052f}, {0.8f, 0.035f, 0.035f}, P::MetalLight);  // push bar
    b.AddBox({0.16f, 1.0f, z * 0.045f}, {0.03f, 0.03f, 0.04f}, P::MetalLight);
    b.AddBox({0.88f, 1.0f, z * 0.045f}, {0.03f, 0.03f, 0.04f}, P::MetalLight);
  }
  for (float y : {0.3f, 1.8f}) Cyl(b, 0.015f, 0.12f, {0.0f, y, 0}, P::Metal, {}, 0, 8);
  return b.Build("GlassDoor");
}

Mesh SignPlate() {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, {0.5f, 0.2f, 0.08f}, P::PriceTagWhite);
  // The face is 0.086 deep against the plate's 0.08, so it stands 0.003 out on both sides and one
  // box serves front and back. Its submesh takes the material that SetSignOpen recolours.
  b.AddBox({0, 0, 0}, {0.44f, 0.14f, 0.086f}, Color::white(), 1);  // the face, coloured by its own material
  b.AddBox({0, 0.16f, 0}, {0.012f, 0.12f, 0.012f}, P::MetalDark);  // hangs from a short rod
  return b.Build("SignPlate");
}

// The words on the sign's face, facing the front (+Z), where WorldText draws.
Mesh SignTextFace() {
  MeshBuilder b;
  // The right-hand turn acts first: half a turn about Y, then 90 degrees about X to stand the flat
  // plane up. Leaving out the half turn would put the words the wrong way up.
  b.Append(MeshBuilder::Plane(0.40f, 0.12f), Vector3::zero(),
           Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 180, 0), Vector3::one());
  return b.Build("SignText");
}

Mesh Highlight(float w, float d) {
  MeshBuilder b;
  // The plate runs from 0.005 to 0.015 above the row's origin, clear of the board it lies over. It
  // is white so that the highlight material decides its colour.
  b.AddBox({0, 0.01f, 0}, {w, 0.01f, d}, Color::white());
  return b.Build("Highlight");
}

Mesh PriceTagPlate() {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, {0.16f, 0.065f, 0.01f}, P::PriceTagWhite);
  // The strip is as deep as the tag but moved 0.0015 forward, so it shows in front. Its top edge
  // is level with the tag's: 0.026 + 0.0065 = 0.0325, half of 0.065.
  b.AddBox({0, 0.026f, 0.0015f}, {0.16f, 0.013f, 0.01f}, P::SignYellow);
  return b.Build("PriceTag");
}

// The price's face on a tag, facing the front (+Z), where WorldText draws:
// the plane's picture turned to read upright from the front.
Mesh PriceTextFace() {
  MeshBuilder b;
  b.Append(MeshBuilder::Plane(0.14f, 0.038f), Vector3::zero(),
           Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 180, 0), Vector3::one());
  return b.Build("PriceText");
}

Mesh FridgeBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kFridgeSize;
  const Color shell = P::PlasticLight;
  b.AddBox({-s.x / 2 + 0.03f, s.y / 2, 0}, {0.06f, s.y, s.z}, shell);
  b.AddBox({s.x / 2 - 0.03f, s.y / 2, 0}, {0.06f, s.y, s.z}, shell);
  b.AddBox({0, s.y - 0.11f, 0}, {s.x - 0.12f, 0.22f, s.z}, shell);
  b.AddBox({0, 0.08f, 0}, {s.x - 0.12f, 0.16f, s.z}, P::Plastic);
  // Six vents 0.12 apart run from -0.3 to 0.3, so they are centred on the plinth.
  for (int i = 0; i < 6; ++i)
    b.AddBox({-0.3f + 0.12f * static_cast<float>(i), 0.08f, s.z / 2 + 0.002f}, {0.06f, 0.08f, 0.002f}, P::Rubber);
  b.AddBox({0, s.y / 2, -s.z / 2 + 0.02f}, {s.x - 0.12f, s.y - 0.3f, 0.04f}, P::Frost);
  // The door: frame, glass and a long handle.
  const float z = s.z / 2 - 0.02f, f = 0.05f, top = s.y - 0.22f, bottom = 0.16f;
  b.AddBox({-s.x / 2 + f / 2 + 0.01f, (top + bottom) / 2, z}, {f, top - bottom, 0.04f}, P::MetalDark);
  b.AddBox({s.x / 2 - f / 2 - 0.01f, (top + bottom) / 2, z}, {f, top - bottom, 0.04f}, P::MetalDark);
  b.AddBox({0, top - f / 2, z}, {s.x - 0.02f, f, 0.04f}, P::MetalDark);
  b.AddBox({0, bottom + f / 2, z}, {s.x - 0.02f, f, 0.04f}, P::MetalDark);
  b.AddBox({0, (top + bottom) / 2, z}, {s.x - 2 * f, top - bottom - 2 * f, 0.01f}, P::Glass, kGlassSubmesh);
  b.AddBox({s.x / 2 - 0.1f, (top + bottom) / 2, z + 0.045f}, {0.03f, 0.9f, 0.03f}, P::MetalLight);
  // The two posts sit at the ends of the 0.9 long handle, 0.45 above and below its middle, and
  // bridge the gap to the door frame.
  b.AddBox({s.x / 2 - 0.1f, (top + bottom) / 2 + 0.45f, z + 0.025f}, {0.03f, 0.03f, 0.03f}, P::MetalLight);
  b.AddBox({s.x / 2 - 0.1f, (top + bottom) / 2 - 0.45f, z + 0.025f}, {0.03f, 0.03f, 0.03f}, P::MetalLight);
  // The header panel is in the glow submesh, so its material is the third one in Fridge's list.
  b.AddBox({0, s.y - 0.11f, s.z / 2 + 0.002f}, {s.x - 0.16f, 0.12f, 0.004f}, Color::white(), kGlowSubmesh);
  return b.Build("Fridge");
}

Mesh FreezerBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kFreezerSize;
  // The base is solid up to floorY and the walls stand on it. The frost sheet above it is 0.01
  // thick, so its surface is at 0.36, the height Freezer gives its rows; goods would sink in or
  // float if just one of the two changed.
  const float t = 0.08f, floorY = 0.35f;
  b.AddBox({0, floorY / 2, 0}, {s.x, floorY, s.z}, P::PlasticLight);
  b.AddBox({0, floorY + 0.005f, 0}, {s.x - 2 * t, 0.01f, s.z - 2 * t}, P::Frost);
  const float wallH = s.y - floorY, wy = floorY + wallH / 2;
  b.AddBox({0, wy, s.z / 2 - t / 2}, {s.x, wallH, t}, P::PlasticLight);
  b.AddBox({0, wy, -s.z / 2 + t / 2}, {s.x, wallH, t}, P::PlasticLight);
  b.AddBox({s.x / 2 - t / 2, wy, 0}, {t, wallH, s.z - 2 * t}, P::PlasticLight);
  b.AddBox({-s.x / 2 + t / 2, wy, 0}, {t, wallH, s.z - 2 * t}, P::PlasticLight);
  b.AddBox({0, wy, s.z / 2 - t - 0.002f}, {s.x - 2 * t, wallH - 0.01f, 0.004f}, P::Frost);
  b.AddBox({0, wy, -s.z / 2 + t + 0.002f}, {s.x - 2 * t, wallH - 0.01f, 0.004f}, P::Frost);
  b.AddBox({s.x / 2 - t - 0.002f, wy, 0}, {0.004f, wallH - 0.01f, s.z - 2 * t}, P::Frost);
  b.AddBox({-s.x / 2 + t + 0.002f, wy, 0}, {0.004f, wallH - 0.01f, s.z - 2 * t}, P::Frost);
  b.AddBox({0, 0.05f, 0}, {s.x + 0.01f, 0.1f, s.z + 0.01f}, P::Plastic);
  b.AddBox({0, 0.55f, s.z / 2 + 0.002f}, {s.x - 0.1f, 0.06f, 0.004f}, P::SignBlue);
  // Sliding glass lids on a metal frame.
  b.AddBox({0, s.y - 0.01f, 0}, {s.x, 0.02f, 0.04f}, P::MetalLight);
  b.AddBox({0, s.y - 0.01f, s.z / 2 - 0.02f}, {s.x, 0.02f, 0.04f}, P::MetalLight);
  b.AddBox({0, s.y - 0.01f, -s.z / 2 + 0.02f}, {s.x, 0.02f, 0.04f}, P::MetalLight);
  // The left pane lies higher than the right: its underside is at s.y - 0.01 and the other's top
  // at s.y - 0.015. That leaves 0.005 between their levels, as for lids that slide over each
  // other.
  b.AddBox({-s.x / 4, s.y - 0.005f, 0}, {s.x / 2 - 0.02f, 0.01f, s.z - 0.04f}, P::GlassFrost, kGlassSubmesh);
  b.AddBox({s.x / 4, s.y - 0.02f, 0}, {s.x / 2 - 0.02f, 0.01f, s.z - 0.04f}, P::GlassFrost, kGlassSubmesh);
  return b.Build("Freezer");
}

Mesh ShelfBody(int rows) {
  MeshBuilder b;
  const Vector3 s = PropFactory::kShelfSize;
  const float inner = s.x - 0.1f;
  b.AddBox({-s.x / 2 + 0.025f, s.y / 2, 0}, {0.05f, s.y, s.z}, P::MetalLight);
  b.AddBox({s.x / 2 - 0.025f, s.y / 2, 0}, {0.05f, s.y, s.z}, P::MetalLight);
  b.AddBox({0, s.y / 2, -s.z / 2 + 0.0125f}, {inner, s.y - 0.04f, 0.025f}, P::WoodLight);
  // Starting at 1 and stopping before 8 gives seven grooves that split the back panel into eight
  // equal strips, with none on its edges.
  for (int i = 1; i < 8; ++i)  // pegboard grooves
    b.AddBox({-inner / 2 + inner * static_cast<float>(i) / 8.0f, s.y / 2, -s.z / 2 + 0.026f},
             {0.006f, s.y - 0.2f, 0.002f}, Shade(P::WoodLight, 0.85f));
  b.AddBox({0, 0.05f, 0.01f}, {inner, 0.1f, s.z - 0.02f}, P::MetalDark);
  b.AddBox({0, s.y - 0.04f, 0}, {s.x, 0.08f, s.z}, P::Wood);
  b.AddBox({0, s.y - 0.04f, s.z / 2 + 0.002f}, {s.x - 0.1f, 0.04f, 0.004f}, P::SignGreen);
  // The height between 0.13 and s.y - 0.1 is shared equally among the rows. ShelfUnit computes the
  // same step and start for the slots, so both places must change together or the goods leave
  // their boards. rows must be at least 1, which ShelfUnit's clamp ensures.
  const float step = (s.y - 0.1f - 0.13f) / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r) {
    const float top = 0.13f + step * static_cast<float>(r);
    // top is the surface the goods stand on: the 0.03 thick board is centred 0.015 below it.
    b.AddBox({0, top - 0.015f, 0.005f}, {inner, 0.03f, s.z - 0.04f}, P::MetalLight);
    // The rail is level with the board's surface, hangs 0.07 down and ends flush with the front of
    // the unit, where AddRows puts the price tag.
    b.AddBox({0, top - 0.035f, s.z / 2 - 0.01f}, {inner, 0.07f, 0.02f}, P::Metal);  // price rail
  }
  return b.Build("Shelf");
}

Mesh CounterBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kCounterSize;
  const float top = PropFactory::kCounterTop;
  b.AddBox({0, 0.05f, 0}, {s.x - 0.04f, 0.1f, s.z - 0.14f}, P::MetalDark);
  b.AddBox({0, 0.5f, 0}, {s.x, 0.8f, s.z - 0.1f}, P::Wood);
  for (float x : {-0.87f, 0.0f, 0.87f})
    b.AddBox({x, 0.5f, (s.z - 0.1f) / 2 + 0.003f}, {0.8f, 0.68f, 0.006f}, P::WoodLight);
  b.AddBox({0, 0.8f, (s.z - 0.1f) / 2 + 0.007f}, {s.x, 0.05f, 0.01f}, P::SignGreen);
  b.AddBox({0, top - 0.025f, 0}, {s.x + 0.04f, 0.05f, s.z}, P::PlasticLight);
  // Conveyor on the left.
  const float beltX = -0.78f, beltW = 1.0f;
  // The belt spans x from -1.28 to -0.28 and its surface is at top + 0.03. CheckoutCounter places
  // its six counter slots at that height between -1.2 and -0.4, so moving the belt means moving
  // them too.
  b.AddBox({beltX, top + 0.015f, 0.05f}, {beltW, 0.03f, 0.46f}, P::ConveyorBelt);
  for (float x : {beltX - beltW / 2, beltX + beltW / 2})
    Cyl(b, 0.02f, 0.46f, {x, top + 0.012f, 0.05f}, P::Metal, {90, 0, 0}, 0, 10);
  b.AddBox({beltX, top + 0.04f, 0.3f}, {beltW + 0.04f, 0.05f, 0.03f}, P::Metal);
  b.AddBox({beltX, top + 0.04f, -0.2f}, {beltW + 0.04f, 0.05f, 0.03f}, P::Metal);
  // Scanner: a glass plate with the red line, and a tower on the cashier side.
  b.AddBox({0.0f, top + 0.004f, 0.05f}, {0.32f, 0.01f, 0.32f}, P::MetalDark);
  b.AddBox({0.0f, top + 0.01f, 0.05f}, {0.26f, 0.004f, 0.26f}, P::Glass, kGlassSubmesh);
  // The line rises 0.0005 above the glass so that it stays visible. The scanner lines, the
  // register screen and the lane light share one submesh, so a change to its material shows in all
  // of them.
  b.AddBox({0.0f, top + 0.011f, 0.05f}, {0.24f, 0.003f, 0.01f}, Color::white(), kGlowSubmesh);
  b.AddBox({0.0f, top + 0.13f, -0.14f}, {0.3f, 0.25f, 0.06f}, P::Plastic);
  b.AddBox({0.0f, top + 0.14f, -0.108f}, {0.22f, 0.14f, 0.004f}, P::Glass, kGlassSubmesh);
  b.AddBox({0.0f, top + 0.14f, -0.111f}, {0.2f, 0.006f, 0.002f}, Color::white(), kGlowSubmesh);
  // Bagging tray on the right, a step lower with a lip.
  const float bagX = 0.78f;
  // The tray's surface comes out at top - 0.005 + 0.006 = top + 0.001, the height of the end slots
  // in CheckoutCounter.
  b.AddBox({bagX, top - 0.005f, 0.02f}, {0.96f, 0.012f, 0.6f}, P::Metal);
  b.AddBox({bagX, top + 0.02f, 0.33f}, {0.96f, 0.04f, 0.02f}, P::MetalDark);
  b.AddBox({bagX + 0.49f, top + 0.02f, 0.02f}, {0.02f, 0.04f, 0.64f}, P::MetalDark);
  // Register screen facing the cashier and the lane light.
  b.AddBox({0.45f, top + 0.12f, -0.3f}, {0.04f, 0.24f, 0.04f}, P::MetalDark);
  b.AddBox({0.45f, top + 0.3f, -0.3f}, {0.3f, 0.2f, 0.04f}, P::Plastic);
  b.AddBox({0.45f, top + 0.3f, -0.322f}, {0.26f, 0.16f, 0.004f}, Color::white(), kGlowSubmesh);
  // The pole is 1 high and centred at top + 0.5, so it stands on the counter. The light above it
  // starts at top + 0.99 and overlaps the pole by 0.01, which leaves no gap.
  Cyl(b, 0.025f, 1.0f, {-s.x / 2 + 0.08f, top + 0.5f, -0.3f}, P::MetalDark, {}, 0, 10);
  b.Append(MeshBuilder::Cylinder(0.09f, 0.12f, 16), Vector3(-s.x / 2 + 0.08f, top + 1.05f, -0.3f),
           Quaternion::identity(), Vector3::one(), P::SignGreen, kGlowSubmesh);
  return b.Build("Counter");
}

// A swivel chair: a star of five feet on casters, a gas column, a padded seat
// and a back on a post.
Mesh ChairBody() {
  MeshBuilder b;
  constexpr Color fabric = Color::Hex(0x3E5C7E);
  for (int i = 0; i < 5; ++i) {
    // Five feet stand 72 degrees apart. The same turn is applied to the foot's offset and to its
    // box, so the foot points away from the column.
    const Quaternion turn = Quaternion::Euler(0, 72.0f * static_cast<float>(i), 0);
    b.Append(MeshBuilder::Box({0.26f, 0.04f, 0.05f}), turn * Vector3(0.13f, 0.06f, 0), turn, Vector3::one(),
             P::Plastic);
    // The caster is 0.05 high with its centre at 0.025, so the chair touches the floor at y = 0.
    // It takes just the turned position, not the rotation, unlike the foot above it.
    b.AddBox(turn * Vector3(0.25f, 0.025f, 0), {0.05f, 0.05f, 0.05f}, P::Rubber);
  }
  b.AddBox({0, 0.25f, 0}, {0.05f, 0.34f, 0.05f}, P::MetalDark);
  b.AddBox({0, 0.44f, 0}, {0.5f, 0.07f, 0.5f}, fabric);
  b.AddBox({0, 0.47f, 0.01f}, {0.46f, 0.02f, 0.44f}, Color::Hex(0x4A6B8F));
  b.AddBox({0, 0.6f, -0.23f}, {0.05f, 0.3f, 0.04f}, P::MetalDark);
  b.AddBox({0, 0.8f, -0.25f}, {0.46f, 0.34f, 0.06f}, fabric);
  return b.Build("OfficeChair");
}

Mesh DeskBody() {
  MeshBuilder b;
  // Computer repeats this height and the monitor's offsets when it places the glowing screen, so
  // changes to the monitor have to be made there as well.
  const float topY = 0.75f;
  b.AddBox({0, topY - 0.02f, 0}, {1.2f, 0.04f, 0.6f}, P::Wood);
  for (float x : {-0.56f, 0.56f})
    for (float z : {-0.26f, 0.26f}) b.AddBox({x, (topY - 0.04f) / 2, z}, {0.05f, topY - 0.04f, 0.05f}, P::MetalDark);
  // The panel ends short of the legs' outer sides: it is 1.07 wide, which is the clear space
  // between legs centred at -0.56 and 0.56 and 0.05 thick.
  b.AddBox({0, 0.45f, -0.26f}, {1.07f, 0.4f, 0.015f}, P::WoodDark);
  // Monitor on its stand, back at the rear of the desk.
  b.AddBox({0, topY + 0.008f, -0.14f}, {0.22f, 0.016f, 0.16f}, P::Plastic);
  b.AddBox({0, topY + 0.12f, -0.17f}, {0.05f, 0.22f, 0.03f}, P::Plastic);
  b.Append(MeshBuilder::RoundedBox({0.58f, 0.37f, 0.035f}, 0.012f, 2), Vector3(0, topY + 0.31f, -0.14f),
           Quaternion::identity(), Vector3::one(), P::Plastic);
  // Keyboard and mouse.
  b.AddBox({-0.04f, topY + 0.01f, 0.12f}, {0.44f, 0.02f, 0.15f}, P::Plastic);
  for (int r = 0; r < 4; ++r)
    b.AddBox({-0.04f, topY + 0.021f, 0.07f + 0.033f * static_cast<float>(r)}, {0.4f, 0.006f, 0.022f}, P::MetalLight);
  b.Append(MeshBuilder::RoundedBox({0.06f, 0.03f, 0.1f}, 0.012f, 2), Vector3(0.3f, topY + 0.015f, 0.12f),
           Quaternion::identity(), Vector3::one(), P::Plastic);
  // Tower under the desk.
  b.AddBox({0.42f, 0.23f, -0.02f}, {0.18f, 0.42f, 0.42f}, P::Plastic);
  b.AddBox({0.42f, 0.36f, 0.192f}, {0.012f, 0.012f, 0.004f}, P::SignGreen);
  return b.Build("Computer");
}

Mesh ScreenFace(float w, float h) {
  MeshBuilder b;
  // The box is centred on the origin and white, so the caller places it on a housing and its
  // glowing material supplies the colour.
  b.AddBox({0, 0, 0}, {w, h, 0.004f}, Color::white());
  return b.Build("Screen");
}

Mesh TerminalBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kTerminalSize;
  b.Append(MeshBuilder::RoundedBox(s, 0.012f, 2), Vector3(0, s.y / 2, 0), Quaternion::identity(), Vector3::one(),
           P::Plastic);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      // Row 3 is the one nearest the front. Its left key is red and its right key green, while the
      // other ten are light.
      const Color key = (r == 3 && c == 2) ? P::SignGreen : (r == 3 && c == 0) ? P::SignRed : P::MetalLight;
      b.AddBox({-0.025f + 0.025f * static_cast<float>(c), s.y + 0.002f, 0.01f + 0.018f * static_cast<float>(r)},
               {0.018f, 0.006f, 0.012f}, key);
    }
  // The pad is a little larger than the screen, 0.072 x 0.05 against 0.064 x 0.042, so it shows as
  // a dark border once PaymentTerminal lays the screen on it.
  b.AddBox({0, s.y + 0.001f, -0.055f}, {0.072f, 0.004f, 0.05f}, P::Rubber);
  return b.Build("Terminal");
}

// A pot that narrows towards its foot, with soil at the top; returns the soil height.
float Pot(MeshBuilder& b, float radius, float height) {
  // The pot is stacked from cylinders that widen upwards. As parts of the height, the foot covers
  // 0 to 0.5, the body 0.46 to 0.88 and the rim 0.88 to 1, so no gap opens whatever size is asked
  // for.
  Cyl(b, radius * 0.8f, height * 0.5f, {0, height * 0.25f, 0}, Shade(P::Terracotta, 0.9f));
  Cyl(b, radius * 0.92f, height * 0.42f, {0, height * 0.67f, 0}, P::Terracotta);
  Cyl(b, radius, height * 0.12f, {0, height * 0.94f, 0}, Shade(P::Terracotta, 0.85f));
  Cyl(b, radius * 0.88f, 0.01f, {0, height * 0.97f, 0}, P::Soil);
  return height * 0.97f;
}

// Leaves round a point: ellipsoids tilted outwards in a ring, one on top.
void LeafRing(MeshBuilder& b, Vector3 centre, float spread, float leaf, int count, float turn) {
  for (int i = 0; i < count; ++i) {
    // The leaves are spread evenly from turn on: six leaves with turn 0 stand at 0, 60, 120, 180,
    // 240 and 300 degrees.
    const float a = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const Quaternion q = Quaternion::Euler({0, a, 0});
    const Color c = i % 2 == 0 ? P::Leaf : P::LeafDark;
    // q moves the leaf outwards and also points it that way, and the inner turn of -35 degrees
    // lifts its outer end. The uneven scale flattens the sphere into a leaf along its own Z.
    b.Append(MeshBuilder::Sphere(leaf, 10, 6), centre + q * Vector3(0, 0, spread), q * Quaternion::Euler({-35, 0, 0}),
             {0.55f, 0.28f, 1.0f}, c);
  }
  // The smaller ellipsoid fills the middle that the ring leaves open.
  b.Append(MeshBuilder::Sphere(leaf * 0.7f, 10, 6), centre + Vector3(0, leaf * 0.25f, 0), Quaternion::identity(),
           {1.0f, 0.6f, 1.0f}, P::Leaf);
}

Mesh PlantBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kPlantSize;
  const float soil = Pot(b, 0.2f, 0.38f);
  // The trunk starts at the soil height that Pot returns, and its centre is half its length
  // higher, so a change to the pot's height carries the trunk with it.
  Cyl(b, 0.025f, s.y - 0.5f, {0, soil + (s.y - 0.5f) / 2, 0}, P::WoodDark, {}, 0, 8);
  // The rings get smaller towards the top and start at different angles, 0, 30 and 10, so the
  // leaves of one tier do not simply repeat the tier below.
  LeafRing(b, {0, 0.72f, 0}, 0.2f, 0.17f, 6, 0);
  LeafRing(b, {0, 0.98f, 0}, 0.15f, 0.15f, 5, 30);
  LeafRing(b, {0, 1.17f, 0}, 0.08f, 0.12f, 4, 10);
  return b.Build("Plant");
}

Mesh FlowerPotBody() {
  MeshBuilder b;
  const float soil = Pot(b, 0.17f, 0.3f);
  LeafRing(b, {0, soil + 0.14f, 0}, 0.12f, 0.13f, 6, 15);
  for (int i = 0; i < 5; ++i) {
    const Quaternion q = Quaternion::Euler({0, 72.0f * static_cast<float>(i), 0});
    // The remainder by 2 lifts the flowers with odd i by 0.04, so the heads do not form a flat
    // ring.
    const Vector3 at = Vector3(0, soil + 0.3f + 0.04f * static_cast<float>(i % 2), 0) + q * Vector3(0, 0, 0.1f);
    // The stem is 0.2 long and centred 0.1 below the flower, so it ends in the middle of the head.
    // It goes down past the soil, which hides its lower end.
    Cyl(b, 0.008f, 0.2f, at - Vector3(0, 0.1f, 0), P::LeafDark, {}, 0, 6);
    // The petal colours run 0, 1, 2, 0, 1 through the five flowers, so the palette needs at least
    // three.
    b.Append(MeshBuilder::Sphere(0.045f, 10, 6), at, Quaternion::identity(), {1, 0.6f, 1}, P::Petals[i % 3]);
    b.Append(MeshBuilder::Sphere(0.018f, 8, 5), at + Vector3(0, 0.022f, 0), Quaternion::identity(), Vector3::one(),
             P::SignYellow);
  }
  return b.Build("FlowerPot");
}

Mesh TrashBinBody() {
  MeshBuilder b;
  const Vector3 s = PropFactory::kTrashBinSize;
  const float r = s.x / 2;
  Cyl(b, r * 0.97f, 0.05f, {0, 0.025f, 0}, P::Rubber);
  Cyl(b, r * 0.95f, 0.62f, {0, 0.36f, 0}, P::MetalLight, {}, 0, 20);
  Cyl(b, r * 0.96f, 0.06f, {0, 0.42f, 0}, P::SignGreen, {}, 0, 20);  // the recycling band
  Cyl(b, r, 0.04f, {0, 0.69f, 0}, P::Metal, {}, 0, 20);
  // The lid is a flattened sphere centred at the rim. Its lower half is hidden in the bin and the
  // upper half forms the dome.
  b.Append(MeshBuilder::Sphere(r * 0.98f, 20, 10), Vector3(0, 0.7f, 0), Quaternion::identity(), {1, 0.45f, 1},
           P::Metal);
  b.AddBox({0, s.y - 0.015f, 0}, {0.1f, 0.03f, 0.04f}, P::MetalDark);    // lid grip
  b.AddBox({0, 0.03f, r - 0.01f}, {0.12f, 0.03f, 0.06f}, P::MetalDark);  // pedal
  return b.Build("TrashBin");
}

Mesh FloorTiles(float width, float depth) {
  MeshBuilder b;
  // The number of tiles is the nearest whole number to one per unit, and the tiles are then
  // stretched to fill the floor: a width of 5.3 gives five tiles of 1.06. The minimum of one keeps
  // a very small floor from dividing by zero.
  const int nx = std::max(1, static_cast<int>(std::round(width))),
            nz = std::max(1, static_cast<int>(std::round(depth)));
  const float tw = width / static_cast<float>(nx), td = depth / static_cast<float>(nz);
  // A tile covers 98.5 percent of its cell, so the grout plane shows through as thin lines. That
  // plane lies 0.001 lower, which keeps it from flickering against the tiles.
  const Mesh tile = MeshBuilder::Plane(tw * 0.985f, td * 0.985f, 1);
  const Mesh grout = MeshBuilder::Plane(width, depth, 1);
  b.Append(grout, Vector3(0, -0.001f, 0), Quaternion::identity(), Vector3::one(), P::FloorTileDark);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      // Cells with an odd sum of indices are shifted 35 percent towards the dark colour, which
      // gives a soft checkerboard.
      const Color c = ((i + j) % 2 == 0) ? P::FloorTile : Color::Lerp(P::FloorTile, P::FloorTileDark, 0.35f);
      b.Append(tile,
               Vector3(-width / 2 + tw * (static_cast<float>(i) + 0.5f), 0,
                       -depth / 2 + td * (static_cast<float>(j) + 0.5f)),
               Quaternion::identity(), Vector3::one(), c);
    }
  return b.Build("Floor");
}

}  // namespace

PropFactory::PropFactory(engine::Engine& engine) : engine_(engine), cache_(ArtCache::Of(engine)) {}

GameObject& PropFactory::Root(Transform* parent, std::string name) {
  return engine_.scene().Create(std::move(name), parent);
}

// build is a plain function pointer, so this suits meshes that need no arguments; the flaps
// capture values and call GetMesh directly. The part gets the vertex colour material alone, so
// meshes with glass or glow submeshes need their list set by the caller. position is local to the
// parent.
GameObject& PropFactory::Part(Transform& parent, const std::string& name, const std::string& meshKey, Mesh (*build)(),
                              Vector3 position) {
  GameObject& o = engine_.scene().Create(name, &parent);
  o.transform().SetLocalPosition(position);
  o.AddComponent<engine::MeshRenderer>(cache_.GetMesh(meshKey, build), cache_.VertexColored());
  return o;
}

GameObject& PropFactory::SmallBox(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  const Vector3 s = kSmallBoxSize;
  Part(root.transform(), "Body", "Prop/SmallBox", &SmallBoxBody);
  auto flap = [&](const char* n, int side) {
    GameObject& f = engine_.scene().Create(n, &root.transform());
    // Side 0 hinges on the -X rim and its mesh reaches towards +X, and side 1 mirrors it, so the
    // flaps close over the middle. The side is part of the mesh key because the two meshes differ.
    f.transform().SetLocalPosition({side == 0 ? -s.x / 2 : s.x / 2, s.y / 2, 0});
    f.AddComponent<engine::MeshRenderer>(
        cache_.GetMesh(std::string("Prop/SmallBox/Flap") + std::to_string(side), [&] { return Flap(s, side, true); }),
        cache_.VertexColored());
  };
  flap("FlapLeft", 0);
  flap("FlapRight", 1);
  GameObject& slots = engine_.scene().Create("Slots", &root.transform());
  for (int i = 0; i < kSmallBoxSlots; ++i) {
    GameObject& slot = engine_.scene().Create("Slot" + std::to_string(i), &slots.transform());
    // Slots fill rows of four from the left, front row first: slot 5 is at x = -0.225 + 0.15 =
    // -0.075 and z = 0.14 - 0.14 = 0. They sit 0.002 above the carton's 0.012 thick floor.
    slot.transform().SetLocalPosition(
        {-0.225f + 0.15f * static_cast<float>(i % 4), -s.y / 2 + 0.014f, 0.14f - 0.14f * static_cast<float>(i / 4)});
  }
  auto& anim = root.AddComponent<engine::Animation>();
  // The names passed here must stay equal to those of the flap objects created above, which are
  // direct children of the animated root.
  anim.AddClip(cache_.GetClip("SmallBox/Open", [] { return FlapClip("Open", "FlapLeft", "FlapRight", true); }));
  anim.AddClip(cache_.GetClip("SmallBox/Close", [] { return FlapClip("Close", "FlapLeft", "FlapRight", false); }));
  // The flaps are created unturned, which is also the last pose of Close, so the box starts shut
  // and agrees with its selected clip.
  anim.clip = "Close";
  return root;
}

GameObject& PropFactory::BigBox(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  const Vector3 s = kBigBoxSize;
  GameObject& body = Part(root.transform(), "Body", "Prop/BigBox", &BigBoxBody);
  auto flap = [&](const char* n, int side) {
    // These flaps hang below Body rather than the root, which is why the clips for this box use
    // paths that start with Body/. Moving them to another parent breaks those paths.
    GameObject& f = engine_.scene().Create(n, &body.transform());
    f.transform().SetLocalPosition({side == 0 ? -s.x / 2 : s.x / 2, s.y / 2, 0});
    f.AddComponent<engine::MeshRenderer>(
        cache_.GetMesh(std::string("Prop/BigBox/Flap") + std::to_string(side), [&] { return Flap(s, side, true); }),
        cache_.VertexColored());
  };
  flap("FlapLeft", 0);
  flap("FlapRight", 1);
  // An empty holder at the root's origin, which is the middle of the box, kept apart from Body and
  // its flaps.
  engine_.scene().Create("Contents", &root.transform());
  auto& anim = root.AddComponent<engine::Animation>();
  anim.AddClip(cache_.GetClip("BigBox/Open", [] { return FlapClip("Open", "Body/FlapLeft", "Body/FlapRight", true); }));
  anim.AddClip(
      cache_.GetClip("BigBox/Close", [] { return FlapClip("Close", "Body/FlapLeft", "Body/FlapRight", false); }));
  anim.clip = "Close";
  return root;
}

GameObject& PropFactory::Dumpster(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  const Vector3 s = kDumpsterSize;
  Part(root.transform(), "Body", "Prop/Dumpster", &DumpsterBody);
  for (int side = 0; side < 2; ++side) {
    // The pivot is put 0.02 behind the rear wall because the lid mesh starts at its hinge and
    // reaches forward. Both sides use one mesh, moved a quarter of the width left or right.
    GameObject& lid = Part(root.transform(), side == 0 ? "LidLeft" : "LidRight", "Prop/DumpsterLid", &DumpsterLid,
                           {(side == 0 ? -1.0f : 1.0f) * s.x / 4, s.y - 0.03f, -s.z / 2 - 0.02f});
    // Each lid has an Animation of its own, so one side can open while the other stays shut.
    auto& anim = lid.AddComponent<engine::Animation>();
    anim.AddClip(cache_.GetClip("Dumpster/OpenLid", [] { return LidClip("OpenLid", true); }));
    anim.AddClip(cache_.GetClip("Dumpster/CloseLid01", [] { return LidClip("CloseLid01", false); }));
    anim.clip = "CloseLid01";
  }
  GameObject& inside = engine_.scene().Create("Inside", &root.transform());
  // The point is the centre of the inner space, whose bottom is then at y = 0.2, just above the
  // floor plate that ends at 0.15 + 0.04 = 0.19.
  inside.transform().SetLocalPosition({0, 0.2f + kDumpsterInside.y / 2, 0});
  return root;
}

GameObject& PropFactory::Door(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Door", &WoodDoorWithHandles), cache_.VertexColored());
  return root;
}

GameObject& PropFactory::SignDoor(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  // The plate first: the game tells the sign door by its first child's name.
  GameObject& sign = engine_.scene().Create("CloseStatus", &root.transform());
  sign.transform().SetLocalPosition({kDoorSize.x / 2, 1.62f, 0});
  // The face material is made anew for this door instead of coming from the cache, because
  // SetSignOpen changes its colour and other doors must keep theirs.
  auto face = std::make_shared<engine::Material>(P::SignRed, "Art/SignFace");
  sign.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/SignPlate", &SignPlate), cache_.VertexColored())
      .SetSharedMaterials({cache_.VertexColored(), face});
  // This has to follow SetSharedMaterials: with fewer than two materials SetSignOpen returns false
  // and leaves the colours alone. The door therefore starts with the closed sign's red.
  SetSignOpen(sign, false);
  // The state in words on both faces, read from the street and from inside
  // (the game writes them): the plate's colour alone does not tell everyone.
  for (const float side : {1.0f, -1.0f}) {
    GameObject& words = engine_.scene().Create(side > 0 ? "SignWords" : "SignWordsBack", &sign.transform());
    // The coloured face ends 0.043 from the middle, so the words float 0.0015 in front of it.
    words.transform().SetLocalPosition({0, 0, side * 0.0445f});
    // The back copy is turned half round so that its words face the other way and do not appear
    // mirrored.
    words.transform().SetLocalEulerAngles({0, side > 0 ? 0.0f : 180.0f, 0});
    words.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/SignText", &SignTextFace), cache_.VertexColored())
        .castShadows = false;
    auto& text = words.AddComponent<WorldText>();
    text.ink = Color::white();
    // 240 x 72 pixels has the same ratio as the 0.40 x 0.12 face, so the letters are not
    // stretched.
    text.pixelWidth = 240;
    text.pixelHeight = 72;
  }
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/GlassDoor", &GlassDoor), cache_.VertexColored())
      .SetSharedMaterials({cache_.VertexColored(), cache_.Glass()});
  return root;
}

// Accepts the door or the sign itself and tells them apart by the sign's name, so renaming that
// child breaks the lookup. It returns false without changing anything when there is no such child,
// no renderer or no second material. The words on the sign are not touched here.
bool PropFactory::SetSignOpen(GameObject& doorOrSign, bool open) {
  GameObject* sign = &doorOrSign;
  if (sign->name != "CloseStatus") {
    Transform* t = doorOrSign.transform().Find("CloseStatus");
    if (!t) return false;
    sign = &t->gameObject();
  }
  auto* r = sign->GetComponent<engine::MeshRenderer>();
  if (!r || r->sharedMaterials().size() < 2) return false;
  const Color c = open ? P::SignGreen : P::SignRed;
  engine::Material& face = *r->materials()[1];
  face.color = c;
  // The emission is the same colour at 0.6, and it must be set along with the base colour or the
  // sign would glow in its former state's colour.
  face.SetColor(engine::Material::kEmissionColor, c * 0.6f);
  face.EnableKeyword(engine::Material::kEmissionKeyword);
  return true;
}

// heights and depths must each hold rows values, in the unit's own space, and slots must be at
// least 1. Everything made for a row hangs below its RowN object, so positions inside the loop are
// relative to that row.
void PropFactory::AddRows(Transform& unit, const float* heights, const float* depths, int rows, int slots, float width,
                          float boardFront, bool tagsOnRim) {
  engine::Scene& scene = engine_.scene();
  auto highlight = cache_.GetMaterial("Art/Highlight", [] {
    engine::Material m(Color(0.3f, 0.9f, 0.45f, 0.45f), "Art/Highlight");
    m.SetColor(engine::Material::kEmissionColor, Color(0.1f, 0.5f, 0.2f, 1));
    m.EnableKeyword(engine::Material::kEmissionKeyword);
    return m;
  });
  // The highlight's size depends on both numbers, so both are in the key, cut to hundredths. Units
  // whose sizes agree that far share one mesh.
  const std::string hk = "Prop/Highlight/" + std::to_string(static_cast<int>(width * 100)) + "x" +
                         std::to_string(static_cast<int>(boardFront * 100));
  for (int r = 0; r < rows; ++r) {
    GameObject& row = scene.Create("Row" + std::to_string(r), &unit);
    row.transform().SetLocalPosition({0, heights[r], depths[r]});
    for (int i = 0; i < slots; ++i) {
      // Numbered through the unit: a slot's name is its own within the unit.
      GameObject& slot = scene.Create("Slot" + std::to_string(r * slots + i), &row.transform());
      // Slots are centred in equal parts of the width: a width of 0.8 with four slots gives -0.3,
      // -0.1, 0.1 and 0.3.
      slot.transform().SetLocalPosition(
          {-width / 2 + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(slots), 0, 0});
    }
    // On a rim the tags take turns left and right so each row's tag is its own.
    Vector3 tagAt{0, -0.045f, boardFront + 0.006f};
    // The tag is a child of the row, so the row's height and depth are subtracted to bring it to
    // the rim. Both freezer rows end up at the same height and depth and differ just in x. These
    // positions use the freezer's size, so the flag suits no other unit.
    if (tagsOnRim)
      tagAt = {(r % 2 == 0 ? -0.45f : 0.45f), kFreezerSize.y - 0.08f - heights[r],
               kFreezerSize.z / 2 + 0.006f - depths[r]};
    GameObject& tag = Part(row.transform(), "PriceBG", "Prop/PriceTag", &PriceTagPlate, tagAt);
    // Large enough that its price reads from a step away.
    tag.transform().SetLocalScale(Vector3::one() * kPriceTagScale);
    GameObject& face = scene.Create("PriceTag", &tag.transform());
    // The text lies level with the front of the yellow strip, 0.0065 out, and below it: its upper
    // edge is at 0.013 and the strip begins at 0.0195. Being a child of the tag, it is enlarged
    // together with it.
    face.transform().SetLocalPosition({0, -0.006f, 0.0065f});
    face.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/PriceText", &PriceTextFace), cache_.VertexColored())
        .castShadows = false;
    face.AddComponent<WorldText>().ink = P::PriceInk;
    GameObject& toggle = scene.Create("Toggle", &row.transform());
    toggle.AddComponent<engine::MeshRenderer>(
        cache_.GetMesh(hk, [&] { return Highlight(width, std::max(0.2f, boardFront * 2.0f - 0.02f)); }), highlight);
    // The highlight starts hidden and has to be switched on by whoever wants to show the row.
    toggle.SetActive(false);
  }
  GameObject& point = scene.Create("PointTarget", &unit);
  // The point lies on the floor in front of the unit and is turned half round, so that it faces
  // back towards the unit. The freezer's distance is measured from its front edge.
  point.transform().SetLocalPosition({0, 0, tagsOnRim ? kFreezerSize.z / 2 + 0.55f : 0.9f});
  point.transform().SetLocalEulerAngles({0, 180, 0});
}

GameObject& PropFactory::ShelfUnit(Transform* parent, ShelfOptions options, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  // The clamps keep odd options from breaking the unit: at least one row and one slot also means
  // that no division by zero follows here or in AddRows.
  const int rows = std::clamp(options.rows, 1, 8);
  const int slots = std::clamp(options.slotsPerRow, 1, 24);
  GameObject& root = Root(parent, std::move(name));
  // The number of rows changes the boards, so it belongs in the key. The number of slots does not
  // change the mesh and is left out.
  root.AddComponent<engine::MeshRenderer>(
      cache_.GetMesh("Prop/Shelf/" + std::to_string(rows), [&] { return ShelfBody(rows); }), cache_.VertexColored());
  std::vector<float> heights(static_cast<std::size_t>(rows)), depths(static_cast<std::size_t>(rows), 0.02f);
  // This must match the step in ShelfBody, where the same formula places the boards, so a slot's
  // height is exactly the surface of its board.
  const float step = (kShelfSize.y - 0.1f - 0.13f) / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r) heights[static_cast<std::size_t>(r)] = 0.13f + step * static_cast<float>(r);
  // The row depth of 0.02 and the board front of kShelfSize.z / 2 - 0.02 add up to the unit's
  // front edge, which puts the tag just in front of the price rail.
  AddRows(root.transform(), heights.data(), depths.data(), rows, slots, kShelfSize.x - 0.3f, kShelfSize.z / 2 - 0.02f,
          false);
  return root;
}

GameObject& PropFactory::Fridge(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Fridge", &FridgeBody), cache_.VertexColored())
      .SetSharedMaterials({cache_.VertexColored(), cache_.Glass(),
                           cache_.Glowing("FridgeHeader", P::ScreenGlow, P::ScreenGlow * 0.8f)});
  // Wire shelves inside; the rows sit on them.
  const float heights[4] = {0.2f, 0.62f, 1.04f, 1.46f};
  const float depths[4] = {-0.02f, -0.02f, -0.02f, -0.02f};
  GameObject& racks = engine_.scene().Create("Racks", &root.transform());
  racks.AddComponent<engine::MeshRenderer>(
      cache_.GetMesh("Prop/FridgeRacks",
                     [&] {
                       MeshBuilder b;
                       for (float h : heights) {
                         b.AddBox({0, h - 0.01f, -0.02f}, {0.86f, 0.02f, 0.58f}, P::MetalLight);
                         b.AddBox({0, h - 0.03f, 0.27f}, {0.86f, 0.05f, 0.015f}, P::Metal);
                       }
                       return b.Build("FridgeRacks");
                     }),
      cache_.VertexColored());
  // Four rows of four slots; the width of 0.8 stays within the 0.86 wide racks.
  AddRows(root.transform(), heights, depths, 4, 4, 0.8f, 0.29f, false);
  return root;
}

GameObject& PropFactory::Freezer(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Freezer", &FreezerBody), cache_.VertexColored())
      .SetSharedMaterials({cache_.VertexColored(), cache_.Glass()});
  // Both rows lie on the freezer's floor, so they share a height and are told apart by depth: row
  // 0 is the front half and row 1 the back half.
  const float heights[2] = {0.36f, 0.36f};
  const float depths[2] = {0.16f, -0.16f};
  AddRows(root.transform(), heights, depths, 2, 6, kFreezerSize.x - 0.3f, 0.14f, true);
  return root;
}

GameObject& PropFactory::CheckoutCounter(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  engine::Scene& scene = engine_.scene();
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Counter", &CounterBody), cache_.VertexColored())
      .SetSharedMaterials({cache_.VertexColored(), cache_.Glass(), cache_.Glowing("Scanner", P::Laser, P::Laser)});
  const float top = kCounterTop;
  GameObject& counterSlots = scene.Create("CounterSlots", &root.transform());
  for (int i = 0; i < 6; ++i) {
    GameObject& s = scene.Create("Slot" + std::to_string(i), &counterSlots.transform());
    // The slots run along the belt from x = -1.2 to -0.4, so the highest number is nearest the
    // scanner at x = 0.
    s.transform().SetLocalPosition({-1.2f + 0.16f * static_cast<float>(i), top + 0.03f, 0.05f});
  }
  GameObject& scan = scene.Create("ScanPoint", &root.transform());
  scan.transform().SetLocalPosition({0, top + 0.012f, 0.05f});
  GameObject& endSlots = scene.Create("EndSlots", &root.transform());
  for (int i = 0; i < 6; ++i) {
    GameObject& s = scene.Create("End" + std::to_string(i), &endSlots.transform());
    // Two rows of three on the bagging tray: End4 is at x = 0.5 + 0.28 = 0.78 and z = 0.17 - 0.28
    // = -0.11.
    s.transform().SetLocalPosition(
        {0.5f + 0.28f * static_cast<float>(i % 3), top + 0.001f, 0.17f - 0.28f * static_cast<float>(i / 3)});
  }
  GameObject& serve = scene.Create("ServePoint", &root.transform());
  serve.transform().SetLocalPosition({-0.4f, 0, kCounterSize.z / 2 + 0.45f});
  // The customer's point is on the +Z side and turned round to face the counter. The cashier's
  // point on the other side needs no turn, since it already faces +Z.
  serve.transform().SetLocalEulerAngles({0, 180, 0});
  GameObject& cashier = scene.Create("CashierPoint", &root.transform());
  cashier.transform().SetLocalPosition({0.1f, 0, -kCounterSize.z / 2 - 0.4f});
  GameObject& terminal = PaymentTerminal(&root.transform());
  // PaymentTerminal leaves its root at the parent's origin, so the place and the slight turn are
  // set afterwards.
  terminal.transform().SetLocalPosition({0.36f, top, 0.26f});
  terminal.transform().SetLocalEulerAngles({0, 15, 0});
  return root;
}

GameObject& PropFactory::Computer(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Computer", &DeskBody), cache_.VertexColored());
  GameObject& screen = engine_.scene().Create("Screen", &root.transform());
  // The first two numbers are the desk height and the monitor's centre above it. The depth adds
  // half the monitor, 0.0175, and half the screen, 0.002, so the screen lies against the monitor's
  // front.
  screen.transform().SetLocalPosition({0, 0.75f + 0.31f, -0.14f + 0.0195f});
  screen.AddComponent<engine::MeshRenderer>(
      cache_.GetMesh("Prop/ComputerScreen", [] { return ScreenFace(0.54f, 0.33f); }),
      cache_.Glowing("ComputerScreen", P::Screen, P::ScreenGlow * 0.7f));
  return root;
}

GameObject& PropFactory::OfficeChair(Transform* parent, std::string name) {
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/OfficeChair", &ChairBody), cache_.VertexColored());
  return root;
}

GameObject& PropFactory::PaymentTerminal(Transform* parent, std::string name) {
  engine::SceneBatch batch(engine_.scene());
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Terminal", &TerminalBody), cache_.VertexColored());
  GameObject& screen = engine_.scene().Create("Screen", &root.transform());
  screen.transform().SetLocalPosition({0, kTerminalSize.y + 0.004f, -0.055f});
  // The screen mesh stands upright, so it is turned 90 degrees about X to lie flat on top of the
  // terminal.
  screen.transform().SetLocalEulerAngles({90, 0, 0});
  screen.AddComponent<engine::MeshRenderer>(
      cache_.GetMesh("Prop/TerminalScreen", [] { return ScreenFace(0.064f, 0.042f); }),
      cache_.Glowing("TerminalScreen", P::ScreenGlow, P::ScreenGlow * 0.8f));
  return root;
}

Vector3 PropFactory::FurnitureSize(FurnitureKind kind) {
  switch (kind) {
    case FurnitureKind::Shelf:
    case FurnitureKind::TallShelf:
      // Both shelves have the same outer size; they differ in the options that Furniture passes to
      // ShelfUnit.
      return kShelfSize;
    case FurnitureKind::Fridge:
      return kFridgeSize;
    case FurnitureKind::Freezer:
      return kFreezerSize;
    case FurnitureKind::Plant:
      return kPlantSize;
    case FurnitureKind::FlowerPot:
      return kFlowerPotSize;
    case FurnitureKind::TrashBin:
      return kTrashBinSize;
  }
  // A value outside the enum still gets a usable unit size.
  return Vector3::one();
}

GameObject& PropFactory::Plant(Transform* parent, std::string name) {
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/Plant", &PlantBody), cache_.VertexColored());
  return root;
}

GameObject& PropFactory::FlowerPot(Transform* parent, std::string name) {
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/FlowerPot", &FlowerPotBody), cache_.VertexColored());
  return root;
}

GameObject& PropFactory::TrashBin(Transform* parent, std::string name) {
  GameObject& root = Root(parent, std::move(name));
  root.AddComponent<engine::MeshRenderer>(cache_.GetMesh("Prop/TrashBin", &TrashBinBody), cache_.VertexColored());
  return root;
}

GameObject& PropFactory::Furniture(FurnitureKind kind, Transform* parent, std::string name) {
  switch (kind) {
    case FurnitureKind::Shelf:
      return ShelfUnit(parent, {}, std::move(name));
    case FurnitureKind::TallShelf:
      return ShelfUnit(parent, kTallShelf, std::move(name));
    case FurnitureKind::Fridge:
      return Fridge(parent, std::move(name));
    case FurnitureKind::Freezer:
      return Freezer(parent, std::move(name));
    case FurnitureKind::Plant:
      return Plant(parent, std::move(name));
    case FurnitureKind::FlowerPot:
      return FlowerPot(parent, std::move(name));
    case FurnitureKind::TrashBin:
      return TrashBin(parent, std::move(name));
  }
  // A kind that no case handles yields an empty named object, so callers still receive a valid
  // reference.
  return Root(parent, std::move(name));
}

std::shared_ptr<Mesh> PropFactory::ProductMesh(const ProductLook& look) {
  // The look is captured by value because the mesh may be built later, when it is first drawn, and
  // the caller's look may be gone by then.
  return cache_.GetMeshWhenDrawn(look.Key(), [look] { return look.BuildMesh(); });
}

GameObject& PropFactory::Product(const ProductLook& look, Transform* parent, std::string name) {
  GameObject& o = engine_.scene().Create(std::move(name), parent);
  o.AddComponent<engine::MeshRenderer>(ProductMesh(look), cache_.VertexColored());
  return o;
}

GameObject& PropFactory::Floor(float width, float depth, Transform* parent, std::string name) {
  GameObject& o = engine_.scene().Create(std::move(name), parent);
  // Both sides enter the key in hundredths, with the rest cut off, so floors that differ by less
  // can share the mesh built for the first of them.
  const std::string key = "Prop/Floor/" + std::to_string(static_cast<int>(width * 100)) + "x" +
                          std::to_string(static_cast<int>(depth * 100));
  o.AddComponent<engine::MeshRenderer>(cache_.GetMesh(key, [&] { return FloorTiles(width, depth); }),
                                       cache_.VertexColored());
  return o;
}

}  // namespace game
