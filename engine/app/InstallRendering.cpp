/*
 * Fills the gaps in the engine's rendering services and hands back the renderer now in place, so a
 * repeated call changes nothing.
 */
#include "engine/app/InstallRendering.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

Renderer& InstallRendering(Engine& engine, bool headless) {
  Services& s = engine.services();
  if (!s.Find<DrawList2D>()) s.Provide<DrawList2D>(std::make_shared<DrawList2D>());
  if (!s.Find<SpriteLibrary>()) s.Provide<SpriteLibrary>(std::make_shared<SpriteLibrary>());
  // An installed renderer wins over the headless argument, so the caller may get either kind back.
  if (Renderer* existing = s.Find<Renderer>()) return *existing;
  if (headless)
    engine.Provide<Renderer>(std::make_shared<NullRenderer>());
  else
    engine.Provide<Renderer>(std::make_shared<GLRenderer>());
  return s.Get<Renderer>();
}

}  // namespace engine
