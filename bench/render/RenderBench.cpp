// Frame time of a store-sized scene (2,000 props on shelves) at 1280x720 on
// Mesa's software renderer, on a private Xvfb display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/InstallRendering.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/XvfbServer.h"

using namespace engine;

namespace {

// Counts the goods only. At 5 levels of 20 slots a unit holds 100, so 2,000 fill 20 units, and
// with the floor and two walls the scene has 2,023 mesh renderers.
constexpr int kProps = 2000;

void BuildStore(Engine& engine) {
  Scene& s = engine.scene();
  SceneBatch batch(s);
  // Places objects in the parent's space, so goods get coordinates relative to their shelf unit.
  // The returned renderer lets the caller parent goods to it or recolour it.
  auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 at,
                 Transform* parent = nullptr) -> MeshRenderer& {
    GameObject& o = s.Create(name, parent);
    o.transform().SetLocalPosition(at);
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  };
  add("Floor", std::make_shared<Mesh>(MeshBuilder::Plane(40, 40, 8)),
      std::make_shared<Material>(Color(0.78f, 0.76f, 0.72f)), {0, 0, 0});
  const auto wall = std::make_shared<Mesh>(MeshBuilder::Box({40, 4, 0.2f}));
  const auto wallMat = std::make_shared<Material>(Color(0.86f, 0.88f, 0.9f));
  add("WallBack", wall, wallMat, {0, 2, 20});
  add("WallFront", wall, wallMat, {0, 2, -20});

  MeshBuilder shelfBuilder;
  const Color metal(0.55f, 0.57f, 0.6f);
  // Two end panels centred at height 1 and 2 high, so the unit stands on the floor with its origin
  // at floor level.
  shelfBuilder.AddBox({0, 1, -2.45f}, {0.5f, 2, 0.06f}, metal).AddBox({0, 1, 2.45f}, {0.5f, 2, 0.06f}, metal);
  // Each board is 0.04 thick, so its top lies 0.02 above y: 0.12, 0.52, 0.92, 1.32 and 1.72. The
  // goods' heights below are worked out from these tops.
  for (float y : {0.1f, 0.5f, 0.9f, 1.3f, 1.7f}) shelfBuilder.AddBox({0, y, 0}, {0.5f, 0.04f, 4.9f}, metal);
  const auto shelf = shelfBuilder.BuildShared("Shelf");
  const auto white = std::make_shared<Material>(Color::white());

  const std::shared_ptr<Mesh> goods[] = {
      std::make_shared<Mesh>(MeshBuilder::Box({0.2f, 0.25f, 0.15f})),
      std::make_shared<Mesh>(MeshBuilder::RoundedBox({0.18f, 0.28f, 0.18f}, 0.03f, 2)),
      std::make_shared<Mesh>(MeshBuilder::Cylinder(0.07f, 0.26f, 16)),
      std::make_shared<Mesh>(MeshBuilder::Sphere(0.1f, 12, 8)),
      std::make_shared<Mesh>(MeshBuilder::Capsule(0.06f, 0.3f, 12, 4)),
  };
  // The loop below indexes this with a literal 8 and goods with a literal 5, so an entry added or
  // removed means changing the modulus too.
  const Color palette[] = {{0.9f, 0.2f, 0.2f},  {0.2f, 0.6f, 0.9f}, {0.95f, 0.8f, 0.2f},  {0.3f, 0.8f, 0.35f},
                           {0.9f, 0.5f, 0.15f}, {0.7f, 0.3f, 0.8f}, {0.95f, 0.95f, 0.9f}, {0.4f, 0.25f, 0.15f}};
  std::vector<std::shared_ptr<Material>> sharedColours;
  for (Color c : palette) sharedColours.push_back(std::make_shared<Material>(c));

  // Eight aisles of shelf units, five levels, goods side by side.
  int placed = 0;
  // The goods placed end the loop, not a number of units; the inner loops test the same limit, so
  // a last unit may be left part filled. Unit 8 starts the second row at x -14, z 0.
  for (int unit = 0; placed < kProps; ++unit) {
    const float x = -14.0f + 4.0f * static_cast<float>(unit % 8);
    const float z = -6.0f + 6.0f * static_cast<float>(unit / 8);
    MeshRenderer& u = add("ShelfUnit", shelf, white, {x, 0, z});
    if (unit == 3) u.gameObject().name = "AimedUnit";  // in the middle of the view
    for (int level = 0; level < 5 && placed < kProps; ++level)
      for (int slot = 0; slot < 20 && placed < kProps; ++slot, ++placed) {
        // Board top plus 0.14, half the height of the 0.28 rounded box: level 1 gives 0.12 + 0.4 +
        // 0.14 = 0.66. Slots run from -2.3 to 2.26, inside the end panels at 2.45 either way.
        const Vector3 at{0, 0.12f + 0.4f * static_cast<float>(level) + 0.14f, -2.3f + 0.24f * static_cast<float>(slot)};
        MeshRenderer& g =
            add("Good", goods[placed % 5], sharedColours[static_cast<std::size_t>(placed % 8)], at, &u.transform());
        // Half of them have their own material, as glowing or recoloured objects do.
        if (placed % 2) {
          // Odd goods walk the palette by half their number, so good 5 takes entry 2, darkened by
          // a tenth. The even ones keep the shared materials, of which they reach only entries 0,
          // 2, 4 and 6.
          const Color c = palette[static_cast<std::size_t>((placed / 2) % 8)];
          g.material().color = Color(c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1);
        }
      }
  }
  GameObject& cam = s.Create("Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 1.7f, -14});
  cam.transform().LookAt({0, 1.0f, 4});
  cam.AddComponent<Camera>();
  GameObject& sun = s.Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
}

// One display, window, engine and scene for every benchmark of the run.
struct Rig {
  // Declared first, so destroyed last: the display outlives the window and SDL, which the
  // destructor's body shuts down.
  XvfbServer xvfb;
  Window window;
  std::unique_ptr<Engine> engine;
  GLRenderer* renderer = nullptr;
  std::string error;

  Rig() {
    // The display has to be up before SDL_Init, which connects to it. A failed step returns early
    // with the later members left unset.
    if (!xvfb.Start(&error)) return;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    // With vsync on, a swap could wait for the display's refresh and the wait would be counted as
    // frame time.
    o.vsync = false;
    if (!window.Open(o, &error)) return;
    engine = std::make_unique<Engine>(EngineConfig{1, false});
    renderer = dynamic_cast<GLRenderer*>(&InstallRendering(*engine, false));
    if (!renderer || !renderer->AttachContext(&error)) {
      renderer = nullptr;
      return;
    }
    int w, h;
    window.GetDrawableSize(w, h);
    engine->screen() = {w, h};
    BuildStore(*engine);
  }
  ~Rig() {
    // The context is released while its window still exists. The engine is reset by hand because,
    // left to its member destructor, it would go only after SDL_Quit.
    if (renderer) renderer->ReleaseContext();
    window.Close();
    engine.reset();
    SDL_Quit();
  }
};

// Built on the first call, so a run whose filter picks neither benchmark starts no display. A
// failed set-up is kept as well and not tried again.
Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_StoreFrame(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.renderer) {
    state.SkipWithError(("no rendering: " + rig.error).c_str());
    return;
  }
  // The rig is shared, so whatever one run sets stays for the next. Each run therefore sets
  // shadows, scale (50 means 0.5) and the outline layer anew, putting the layer back to 0 when no
  // outline is asked for.
  rig.renderer->shadowsEnabled = state.range(0) != 0;
  rig.renderer->SetRenderScale(static_cast<float>(state.range(1)) / 100.0f);
  // A shelf unit outlined, as one the player aims at.
  rig.engine->scene().Find("AimedUnit")->SetLayer(state.range(2) ? Renderer::kOutlineLayer : 0);
  for (int i = 0; i < 3; ++i) rig.engine->Step(1.0f / 60.0f);  // warm the caches
  // Keeps the drawing of the warm-up frames out of the first timed one.
  rig.renderer->Finish();
  for (auto _ : state) {
    rig.engine->Step(1.0f / 60.0f);
    rig.renderer->Finish();
    rig.window.Swap();
  }
  // VM_BENCH_SCREENSHOT=FILE keeps a picture of the benchmarked frame for a look by eye.
  if (const char* shot = std::getenv("VM_BENCH_SCREENSHOT"))
    rig.renderer->SaveScreenshot(std::string(shot) + "-" + std::to_string(state.range(0)) + "-" +
                                 std::to_string(state.range(1)) + "-" + std::to_string(state.range(2)) + ".png");
  // Read once after the loop, so these counters are not summed over the iterations; only fps is a
  // rate over the measured time.
  const RenderStats& s = rig.renderer->stats();
  state.counters["props"] = kProps;
  state.counters["visible"] = s.visibleRenderers;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = s.triangles;
  state.counters["draw_calls"] = s.drawCalls();
  state.counters["scene_calls"] = s.sceneDrawCalls;
  state.counters["shadow_calls"] = s.shadowDrawCalls;
  state.counters["outline_calls"] = s.outlineDrawCalls;
  state.counters["shadow_inst"] = s.shadowInstances;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time, because the software renderer draws on threads of its own, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_StoreFrame)
    ->ArgNames({"shadows", "scale%", "outline"})
    ->Args({1, 100, 0})
    ->Args({0, 100, 0})
    ->Args({1, 50, 0})
    ->Args({1, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The CPU side alone: culling and batching the same scene, no drawing.
void BM_BuildDrawList(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.engine) {
    state.SkipWithError(("no scene: " + rig.error).c_str());
    return;
  }
  // Shared by all iterations, so any storage that Build keeps is not allocated again each time.
  RenderList list;
  FrameView view;
  Camera* cam = rig.renderer->mainCamera();
  view.view = cam->worldToCameraMatrix();
  // The shape of the 1280x720 window that BM_StoreFrame draws to.
  view.projection = cam->projectionMatrix(16.0f / 9.0f);
  view.viewProjection = view.projection * view.view;
  view.eye = cam->transform().position();
  view.forward = cam->transform().forward();
  // The camera's own matrix serves as the light's, so shadow culling here works on the camera's
  // volume and not on the sun's.
  view.lightViewProjection = view.viewProjection;
  view.shadows = true;
  for (auto _ : state) {
    list.Build(rig.renderer->meshRenderers(), view, Renderer::kOutlineLayer, rig.engine->log());
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["batches"] = static_cast<double>(list.opaque.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
