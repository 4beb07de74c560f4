/*
 * Builds a scene in code under one root, so that a single view exercises separate paths of the
 * renderer: plain shapes, vertex colours, instancing, emission and the outline layer. AddShape
 * makes the standalone shapes, while the shelf, its goods, the camera and the sun are put together
 * by hand. Positions are local to the parent, with the floor at y = 0 and +Z leading away from the
 * camera.
 */
#include "engine/render/RenderTestScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Each call wraps its mesh and colour in new shared objects, so these shapes do not batch with
// each other. The renderer is returned for callers that go on to change its material or layer.
MeshRenderer& AddShape(Scene& scene, Transform& parent, const char* name, Mesh mesh, Color color, Vector3 position,
                       Vector3 euler = Vector3::zero()) {
  GameObject& o = scene.Create(name, &parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  return o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::make_shared<Material>(color));
}

}  // namespace

GameObject& BuildRenderTestScene(Engine& engine) {
  Scene& scene = engine.scene();
  SceneBatch batch(scene);
  GameObject& root = scene.Create("RenderTestScene");
  Transform& t = root.transform();

  AddShape(scene, t, "Floor", MeshBuilder::Plane(24, 24, 4), Color(0.78f, 0.76f, 0.72f), {0, 0, 0});
  AddShape(scene, t, "BackWall", MeshBuilder::Box({24, 4, 0.2f}), Color(0.86f, 0.88f, 0.9f), {0, 2, 6});
  AddShape(scene, t, "SideWall", MeshBuilder::Box({0.2f, 4, 12}), Color(0.7f, 0.82f, 0.9f), {-6, 2, 0});

  // Each shape is raised by half its own height to rest on the floor: the 1.4 high cylinder sits
  // at y = 0.7.
  AddShape(scene, t, "RedCube", MeshBuilder::Box(), Color(0.85f, 0.12f, 0.1f), {-2.2f, 0.5f, 1}, {0, 25, 0});
  AddShape(scene, t, "GreenSphere", MeshBuilder::Sphere(0.55f), Color(0.2f, 0.7f, 0.25f), {-0.6f, 0.55f, 0.2f});
  AddShape(scene, t, "BlueCylinder", MeshBuilder::Cylinder(0.4f, 1.4f), Color(0.15f, 0.35f, 0.85f), {0.8f, 0.7f, 1.2f});
  AddShape(scene, t, "YellowCapsule", MeshBuilder::Capsule(0.3f, 1.6f), Color(0.95f, 0.8f, 0.15f), {2.0f, 0.8f, 0.4f});
  AddShape(scene, t, "OrangeRoundedBox", MeshBuilder::RoundedBox({1.2f, 0.6f, 0.8f}, 0.12f), Color(0.95f, 0.5f, 0.15f),
           {3.4f, 0.3f, 1.8f}, {0, -15, 0});

  // A shelf unit composed of boards, in one mesh with vertex colours.
  MeshBuilder shelf;
  const Color wood(0.62f, 0.45f, 0.3f), metal(0.55f, 0.57f, 0.6f);
  shelf.AddBox({-0.95f, 1, 0}, {0.08f, 2, 0.5f}, metal).AddBox({0.95f, 1, 0}, {0.08f, 2, 0.5f}, metal);
  // The board at 0.7 is 0.05 thick, so its top is at 0.725; the goods placed later, 0.3 high and
  // centred at 0.88, start at 0.73, just clear of it.
  for (float y : {0.1f, 0.7f, 1.3f, 1.9f}) shelf.AddBox({0, y, 0}, {1.9f, 0.05f, 0.5f}, wood);
  shelf.AddBox({0, 1, 0.23f}, {1.9f, 2, 0.04f}, metal);
  GameObject& shelfObject = scene.Create("Shelf", &t);
  shelfObject.transform().SetLocalPosition({-3.5f, 0, 4.2f});
  // White leaves the vertex colours as they are, since the two are multiplied.
  shelfObject.AddComponent<MeshRenderer>(shelf.BuildShared("Shelf"), std::make_shared<Material>(Color::white()));
  // One mesh and one material for all six goods, which lets RenderList put them in one batch.
  const auto good = std::make_shared<Mesh>(MeshBuilder::RoundedBox({0.22f, 0.3f, 0.22f}, 0.04f, 2));
  const auto goodMaterial = std::make_shared<Material>(Color(0.9f, 0.3f, 0.45f));
  for (int i = 0; i < 6; ++i) {
    GameObject& g = scene.Create("Good", &shelfObject.transform());
    g.transform().SetLocalPosition({-0.7f + 0.28f * static_cast<float>(i), 0.88f, -0.05f});
    g.AddComponent<MeshRenderer>(good, goodMaterial);
  }

  // A glowing sign and a box drawn with the outline.
  MeshRenderer& sign =
      AddShape(scene, t, "Sign", MeshBuilder::Box({2.2f, 0.5f, 0.08f}), Color(0.2f, 0.05f, 0.05f), {1.5f, 3.0f, 5.85f});
  // The colour alone does not glow: emission stays black until the keyword is on. The first
  // material() call makes the copy, and the second returns the same one.
  sign.material().SetColor(Material::kEmissionColor, Color(0.9f, 0.15f, 0.1f, 1));
  sign.material().EnableKeyword(Material::kEmissionKeyword);
  MeshRenderer& box = AddShape(scene, t, "OutlinedBox", MeshBuilder::RoundedBox({0.7f, 0.5f, 0.5f}, 0.05f),
                               Color(0.72f, 0.56f, 0.36f), {0.9f, 0.25f, -1.2f}, {0, 35, 0});
  box.gameObject().SetLayer(Renderer::kOutlineLayer);

  GameObject& cam = scene.Create("Main Camera", &t);
  cam.tag = "MainCamera";
  cam.transform().SetLocalPosition({0, 1.7f, -5.5f});
  cam.transform().LookAt({0, 0.9f, 1.5f});
  cam.AddComponent<Camera>();

  GameObject& sun = scene.Create("Sun", &t);
  // Only a rotation is set, because PrepareFrame takes the sun's direction and not its position.
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  return root;
}

}  // namespace engine
