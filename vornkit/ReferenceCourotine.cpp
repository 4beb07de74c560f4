#include "vornkit/ReferenceCourotine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

engine::Coroutine ReferenceCourotine::ActionTake(engine::GameObject* OBJ) {
  // The target may be destroyed by someone else while this waits.
  const engine::Ref<engine::GameObject> target(OBJ);
  co_await engine::Seconds(TimeTake);
  if (target) scene().Destroy(*target);
  co_await engine::EndOfFrame();
  scene().Destroy(gameObject());
}
