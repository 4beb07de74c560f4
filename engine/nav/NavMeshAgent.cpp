/*
 * Forwards the agent's commands to the NavMeshSystem service, which does the work; without a
 * reachable system, commands return false or do nothing and the distance reads 0.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

// Looked up on each call rather than cached. The attachment test comes first because gameObject()
// and engine() are used after it.
NavMeshSystem* NavMeshAgent::system() const {
  if (!isAttached() || gameObject().isTemplate()) return nullptr;
  return engine().services().Find<NavMeshSystem>();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavMeshSystem* nav = system();
  return nav && nav->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (NavMeshSystem* nav = system()) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavMeshSystem* nav = system();
  return nav && nav->Warp(*this, position);
}

float NavMeshAgent::remainingDistance() const {
  NavMeshSystem* nav = system();
  return nav ? nav->RemainingDistance(*this) : 0.0f;
}

}  // namespace engine
