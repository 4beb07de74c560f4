/*
 * Waits kSeconds in a coroutine and then requests the next scene, while elapsed() measures from
 * the time that Start() recorded.
 */
#include "game/shell/VornLoading.h"

#include "engine/core/Engine.h"
#include "vornkit/VornBackend.h"

void VornLoading::Start() {
  startedAt_ = engine().time().time;
  StartCoroutine(Loading());
}

// A negative startedAt_ means Start() has not run yet.
float VornLoading::elapsed() const { return startedAt_ < 0 ? 0 : engine().time().time - startedAt_; }

engine::Coroutine VornLoading::Loading() {
  co_await engine::Seconds(kSeconds);
  VornBackend::LoadSceneMode(engine(), Vornkit::Enum::SceneLoadMode::target, 1);
}
