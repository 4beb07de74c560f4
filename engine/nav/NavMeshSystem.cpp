/*
 * Builds a navigation mesh from source boxes, cuts obstacles out of it and walks agents over it
 * with a Detour crowd. Components register through OnComponentAdded; AfterUpdate then rebuilds if
 * dirty, syncs the carver, feeds each agent's changes to the crowd (PreStep), steps it and writes
 * the results to transforms (PostStep). Each agent has a record whose crowdIndex links it to the
 * current crowd. Mesh, query and crowd live and die together, so a rebuild places the agents anew.
 * Agents follow the crowd's path until near its end, where Steer takes over for an exact stop.
 */
#include "engine/nav/NavMeshSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavTileMesh.h"
#include "engine/nav/detail/ObstacleCarver.h"

namespace engine {

using nav_detail::NavTileMesh;
using nav_detail::ObstacleCarver;
using nav_detail::SourceBox;

namespace {

constexpr float kArriveEpsilon = 0.01f;    // close enough to the destination to stand
// Larger than kArriveEpsilon on purpose: an agent that stopped within 0.01 may be nudged up to
// 0.05 before it sets off again, which prevents jitter at the destination.
constexpr float kResumeTolerance = 0.05f;  // further than this from the destination, walk there again
constexpr float kMovedByHand = 1e-3f;      // a transform that moved this much was moved by the game
constexpr float kTurnSpeed = 0.1f;         // slower than this the agent keeps its heading
constexpr float kRetryDelay = 0.25f;       // between attempts at a destination the crowd gave up on
// ParamsFor also caps agent radii at this value, because the crowd is initialised for no larger
// ones.
constexpr float kCrowdRadius = 0.6f;       // sizes the crowd's neighbour grid and its placement search
// Longer paths are cut off after this many corners; Remaining adds the rest as a straight line.
constexpr int kPathCorners = 64;

Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// Gives Detour the float array it expects without relying on Vector3's layout. Keep it in a named
// variable while a pointer to v is in use.
struct DtVec {
  float v[3];
  explicit DtVec(Vector3 p) : v{p.x, p.y, p.z} {}
};

// Ignores height, so the gap between the mesh and the real floor does not affect arrival tests.
float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Wanted(const NavMeshSource& s) { return s.enabled && !s.isDestroyed() && s.gameObject().activeInHierarchy(); }
bool Wanted(const NavMeshAgent& a) { return a.enabled && !a.isDestroyed() && a.gameObject().activeInHierarchy(); }
}  // namespace

struct NavMeshSystem::Impl {
  struct SourceRecord {
    NavMeshSource* source;
    // Whether the last rebuild used this source; PollSources compares it with the present state to
    // notice switches.
    bool included = false;
  };

  struct AgentRecord {
    NavMeshAgent* agent;
    // Slot in the current crowd, or -1 when not placed. It loses its meaning as soon as the crowd
    // is replaced.
    int crowdIndex = -1;
    bool hasDestination = false;
    // Kept apart from target because target may move to the end of a partial path; retries start
    // from the original wish.
    Vector3 requested;  // as the game asked
    Vector3 target;     // on the mesh
    bool arrived = false;
    bool finalApproach = false;  // steering the last stretch ourselves
    bool partial = false;
    bool stoppedApplied = false;
    bool warnedOffMesh = false;
    float retryTimer = 0;
    // Position as this system last set it; a transform found elsewhere was moved from outside and
    // triggers a new placement.
    Vector3 lastWritten;
    // The parameters last handed to the crowd, so unchanged ones are not sent again.
    dtCrowdAgentParams applied{};
  };

  NavMeshSettings settings;
  Engine* engine = nullptr;
  std::vector<SourceRecord> sources;
  // Records are held by pointer so that the addresses in agentIndex stay valid when the vector
  // grows or shrinks.
  std::vector<std::unique_ptr<AgentRecord>> agents;
  std::unordered_map<const NavMeshAgent*, AgentRecord*> agentIndex;
  ObstacleCarver carver;

  std::unique_ptr<NavTileMesh> mesh;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;
  dtQueryFilter filter;
  std::vector<SourceBox> floors;

  bool adopted = false;
  bool dirty = true;
  bool built = false;
  // Holds for the current AfterUpdate only: true when carving altered the mesh in this pass.
  bool meshChanged = false;
  int buildCount = 0;
  float buildMs = 0;
  std::vector<NavDebugLine> debugLines;

  // settings is declared before carver and therefore initialised first, which matters as the
  // carver is built from the member, not the parameter.
  explicit Impl(NavMeshSettings s) : settings(s), carver(settings, [this](const std::string& t) { Warn(t); }) {}
  ~Impl() { FreeMesh(); }

  void Warn(const std::string& text) {
    if (engine) engine->log().Warning("Navigation: " + text);
  }

  // The crowd and the query work on the mesh's dtNavMesh, so they are freed before it. Agents'
  // crowdIndex values are not touched here; Rebuild clears them beforehand.
  void FreeMesh() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    dtFreeNavMeshQuery(query);
    query = nullptr;
    mesh.reset();
    built = false;
  }

  // ---- mesh ---------------------------------------------------------------

  bool EnsureBuilt() {
    if (dirty) Rebuild();
    return built;
  }

  bool Rebuild() {
    const auto start = std::chrono::steady_clock::now();
    // Cleared up front, so a failed build is not repeated each frame but waits for the next change
    // or request.
    dirty = false;
    for (auto& a : agents) a->crowdIndex = -1;  // the crowd goes with the mesh
    // The carver must let go of the old mesh before FreeMesh destroys it.
    carver.Reset(nullptr);
    FreeMesh();

    std::vector<SourceBox> boxes;
    floors.clear();
    for (SourceRecord& r : sources) {
      r.included = Wanted(*r.source);
      if (!r.included) continue;
      const NavMeshSource& s = *r.source;
      boxes.push_back(SourceBox::From(s.transform().localToWorldMatrix(), s.center, s.size,
                                      s.kind == NavMeshSource::Kind::Walkable));
      if (boxes.back().walkable) floors.push_back(boxes.back());
    }
    auto built_mesh = std::make_unique<NavTileMesh>();
    std::string error;
    if (!built_mesh->Build(settings, boxes, error)) {
      // An empty scene is a normal state and gives no warning.
      if (!boxes.empty()) Warn("no mesh was built: " + error);
      // Agents have lost their crowd slots, so their public state must stop claiming that they are
      // on a mesh.
      for (auto& a : agents) Snapshot(*a);
      return false;
    }
    mesh = std::move(built_mesh);
    query = dtAllocNavMeshQuery();
    // 2048 is the query's node pool; a search that exhausts it ends with the best partial path
    // found.
    if (!query || dtStatusFailed(query->init(mesh->navMesh(), 2048))) {
      Warn("out of memory for path queries");
      FreeMesh();
      return false;
    }
    // The spare room means the placements below fit without growing: 10 agents get the default 64
    // slots, 100 agents get 108.
    if (!MakeCrowd(std::max(settings.initialAgentCapacity, static_cast<int>(agents.size()) + 8))) {
      FreeMesh();
      return false;
    }
    built = true;
    ++buildCount;
    carver.Reset(mesh.get());
    // Syncing before the agents are placed lets them choose their nearest point on a mesh that
    // already has the holes cut by this call.
    carver.Sync(0.0f);
    for (auto& a : agents)
      if (Wanted(*a->agent)) Place(*a, Feet(*a->agent));
    buildMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
  }

  bool MakeCrowd(int capacity) {
    dtFreeCrowd(crowd);
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, kCrowdRadius, mesh->navMesh())) {
      Warn("out of memory for the crowd");
      dtFreeCrowd(crowd);
      crowd = nullptr;
      return false;
    }
    crowdCapacity = capacity;
    // Starts from Detour's own settings in slot 0 and changes only these fields; ParamsFor selects
    // the same slot through obstacleAvoidanceType.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &p);
    return true;
  }

  // The crowd is full: make a bigger one and put everyone back where they stand.
  bool GrowCrowd() {
    std::vector<AgentRecord*> placed;
    for (auto& a : agents)
      if (a->crowdIndex >= 0) {
        // Only agents that had a slot are gathered. The one whose placement caused the growth
        // still has -1, so it is not added twice; Place adds it after this returns.
        placed.push_back(a.get());
        a->crowdIndex = -1;
      }
    if (!MakeCrowd(crowdCapacity * 2)) return false;
    for (AgentRecord* a : placed) Place(*a, Feet(*a->agent));
    return true;
  }

  bool Nearest(Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const {
    if (!query) return false;
    const DtVec center(point), extents(halfExtents);
    float nearest[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon and leaves ref at 0, so both must
    // be checked.
    if (dtStatusFailed(query->findNearestPoly(center.v, extents.v, &filter, &ref, nearest)) || !ref) return false;
    out = FromDt(nearest);
    return true;
  }

  // The mesh stores heights in whole cells; the floors they came from know better.
  float SurfaceY(Vector3 p) const {
    // With the default cell height of 0.1 the tolerance is 0.16: a mesh point at 0.1 drops to a
    // floor at 0, while a floor at 0.5 is ignored.
    const float tolerance = settings.cellHeight * 1.5f + 0.01f;
    float best = p.y, bestDiff = tolerance;
    for (const SourceBox& f : floors) {
      float top;
      // Among overlapping floors the one nearest in height wins; without a match the mesh height
      // stays.
      if (f.TopAt(p.x, p.z, top) && std::fabs(top - p.y) <= bestDiff) {
        best = top;
        bestDiff = std::fabs(top - p.y);
      }
    }
    return best;
  }
  Vector3 OnSurface(Vector3 p) const { return {p.x, SurfaceY(p), p.z}; }

  // ---- sources ------------------------------------------------------------

  void PollSources() {
    // Compares switches and activity only, so a source whose transform moved goes unnoticed until
    // a rebuild is requested.
    for (const SourceRecord& r : sources)
      if (Wanted(*r.source) != r.included) dirty = true;
  }

  // ---- agents -------------------------------------------------------------

  static Vector3 Feet(const NavMeshAgent& a) { return a.transform().position() - Vector3(0, a.baseOffset, 0); }

  AgentRecord* Find(const NavMeshAgent& a) const {
    auto it = agentIndex.find(&a);
    return it == agentIndex.end() ? nullptr : it->second;
  }

  dtCrowdAgentParams ParamsFor(const AgentRecord& r) const {
    const NavMeshAgent& a = *r.agent;
    dtCrowdAgentParams p{};
    // Out-of-range component values are clamped here, leaving the component's own fields as they
    // are.
    p.radius = std::clamp(a.radius, 0.05f, kCrowdRadius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.01f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // The last stretch is steered exactly; avoidance would blur the stop.
    p.updateFlags = r.finalApproach ? DT_CROWD_ANTICIPATE_TURNS
                                    : DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                          DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
  }

  static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    // Compares the fields that vary between agents or over time. The ranges follow from radius and
    // the rest are constants; a new varying field in ParamsFor must be added here or its changes
    // will not reach the crowd.
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
  }

  void ApplyParams(AgentRecord& r) {
    const dtCrowdAgentParams p = ParamsFor(r);
    if (SameParams(p, r.applied)) return;
    crowd->updateAgentParameters(r.crowdIndex, &p);
    r.applied = p;
  }

  // Puts the agent into the crowd at the mesh point nearest to feet.
  bool Place(AgentRecord& r, Vector3 feet) {
    NavMeshAgent& a = *r.agent;
    dtPolyRef ref;
    Vector3 p;
    if (!Nearest(feet, settings.searchExtents, ref, p)) {
      // Placement is tried again every frame while it fails, so the flag limits this to one
      // warning until the agent gets onto the mesh.
      if (!r.warnedOffMesh) Warn(a.gameObject().name + " is not on the navigation mesh");
      r.warnedOffMesh = true;
      a.state_.onNavMesh = false;
      return false;
    }
    // Must precede ParamsFor, whose update flags depend on it.
    r.finalApproach = false;
    r.applied = ParamsFor(r);
    const DtVec pos(p);
    int index = crowd->addAgent(pos.v, &r.applied);
    // GrowCrowd replaces the crowd and gives all placed agents new indices, so the agent is added
    // again to the new one.
    if (index < 0 && GrowCrowd()) index = crowd->addAgent(pos.v, &r.applied);
    if (index < 0) {
      Warn("the crowd has no room for " + a.gameObject().name);
      return false;
    }
    r.crowdIndex = index;
    r.stoppedApplied = false;
    r.warnedOffMesh = false;
    // Needs the new crowdIndex; a dt of 0 moves the transform without turning it.
    Write(r, p, 0.0f);
    if (r.hasDestination) {
      // The destination outlives the placement: an agent put down within reach of it counts as
      // arrived, and one further away asks for a new path.
      r.arrived = Horizontal(p, r.target) <= std::max(0.0f, a.stoppingDistance) + kResumeTolerance;
      if (!r.arrived) RequestMove(r);
    }
    Snapshot(r);
    return true;
  }

  void Unplace(AgentRecord& r) {
    // The slot is returned before the index is forgotten; an agent without a slot passes through
    // unharmed, so repeated calls have no effect.
    if (r.crowdIndex >= 0 && crowd) crowd->removeAgent(r.crowdIndex);
    r.crowdIndex = -1;
    r.finalApproach = false;
  }

  void LeaveFinalApproach(AgentRecord& r) {
    if (!r.finalApproach) return;
    r.finalApproach = false;
    // Sends the normal flags again, which brings back avoidance and separation.
    if (r.crowdIndex >= 0) ApplyParams(r);
  }

  void RequestMove(AgentRecord& r) {
    LeaveFinalApproach(r);
    r.arrived = false;
    r.partial = false;
    // A stopped or unplaced agent keeps its destination; the request is made when PreStep sees it
    // released or Place finds it a slot.
    if (r.crowdIndex < 0 || r.agent->isStopped) return;
    dtPolyRef ref;
    Vector3 p;
    // Searches again from the requested point, since the mesh may have changed since the
    // destination was set. If nothing is near, the target is dropped and PreStep retries after
    // kRetryDelay.
    if (!Nearest(r.requested, settings.searchExtents, ref, p)) {
      crowd->resetMoveTarget(r.crowdIndex);
      r.retryTimer = kRetryDelay;
      return;
    }
    r.target = p;
    const DtVec pos(p);
    crowd->requestMoveTarget(r.crowdIndex, ref, pos.v);
  }

  void Arrive(AgentRecord& r) {
    LeaveFinalApproach(r);
    r.arrived = true;
    crowd->resetMoveTarget(r.crowdIndex);
    dtCrowdAgent* ag = crowd->getEditableAgent(r.crowdIndex);
    // Clears actual, adjusted and desired velocity together; otherwise the agent would coast past
    // the point while the crowd brakes it.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }

  void Write(AgentRecord& r, Vector3 feetOnMesh, float dt) {
    NavMeshAgent& a = *r.agent;
    Transform& t = a.transform();
    const Vector3 feet = OnSurface(feetOnMesh);
    t.SetPosition(feet + Vector3(0, a.baseOffset, 0));
    // Read back from the transform instead of reusing the computed value, so rounding inside it is
    // not mistaken for a move by the game.
    r.lastWritten = t.position();
    if (!a.updateRotation || dt <= 0 || r.crowdIndex < 0) return;
    const Vector3 v = FromDt(crowd->getAgent(r.crowdIndex)->vel);
    const Vector3 flat(v.x, 0, v.z);
    // At very low speed the direction is mostly noise and would make the agent twitch.
    if (flat.magnitude() < kTurnSpeed) return;
    // Turns at most angularSpeed * dt: 120 degrees per second at a dt of 0.05 allows 6 degrees.
    t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), a.angularSpeed * dt));
  }

  // Copies the record and crowd state into the component's getters. It must run after changes to
  // arrival, destination or slot, or the game reads old values.
  void Snapshot(AgentRecord& r) {
    NavMeshAgent::State& s = r.agent->state_;
    s.onNavMesh = r.crowdIndex >= 0;
    s.destination = r.hasDestination ? OnSurface(r.target) : Vector3();
    const dtCrowdAgent* ag = r.crowdIndex >= 0 ? crowd->getAgent(r.crowdIndex) : nullptr;
    s.velocity = ag && !r.arrived ? FromDt(ag->vel) : Vector3();
    const int ts = ag ? ag->targetState : static_cast<int>(DT_CROWDAGENT_TARGET_NONE);
    // A stopped agent does not count as moving, so it reports neither a pending nor a failed path.
    const bool moving = r.hasDestination && !r.arrived && ag && !r.agent->isStopped;
    s.pathPending = moving && !r.finalApproach &&
                    (ts == DT_CROWDAGENT_TARGET_REQUESTING || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                     ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
    if (!r.hasDestination || (moving && !r.finalApproach && ts == DT_CROWDAGENT_TARGET_FAILED)) {
      s.pathStatus = NavMeshPathStatus::PathInvalid;
    } else if (ag && ts == DT_CROWDAGENT_TARGET_VALID) {
      // The corridor ends in a polygon other than the target's when the target cannot be reached.
      r.partial = ag->corridor.getLastPoly() != ag->targetRef;
      s.pathStatus = r.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    } else if (!s.pathPending) {
      s.pathStatus = r.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    }
    s.hasPath = r.hasDestination && !r.arrived && !s.pathPending;
  }

  // Before the crowd step: follow what the game changed.
  void PreStep(AgentRecord& r, float dt) {
    NavMeshAgent& a = *r.agent;
    // Crowd agents cannot simply be moved, so a hand-moved one is removed and added at its new
    // spot. This runs before anything else that uses the slot.
    if (Vector3::Distance(a.transform().position(), r.lastWritten) > kMovedByHand) {
      const Vector3 feet = Feet(a);
      Unplace(r);
      if (!Place(r, feet)) return;
    }
    ApplyParams(r);
    if (a.isStopped) {
      // Sent once per stop. A zero velocity request lets the agent brake within its acceleration,
      // but it replaces the path target, so releasing the stop has to request the path again.
      if (!r.stoppedApplied) {
        LeaveFinalApproach(r);
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(r.crowdIndex, zero);
        r.stoppedApplied = true;
      }
      return;
    }
    if (r.stoppedApplied) {
      r.stoppedApplied = false;
      if (r.hasDestination && !r.arrived)
        RequestMove(r);
      else
        crowd->resetMoveTarget(r.crowdIndex);
    }
    if (!r.hasDestination || r.arrived) return;

    dtCrowdAgent* ag = crowd->getEditableAgent(r.crowdIndex);
    if (r.finalApproach) {
      if (meshChanged) {
        RequestMove(r);  // a hole may now lie across the last stretch
        return;
      }
      Steer(r, dt);
      return;
    }
    // NONE is reached when RequestMove found no mesh near the destination, FAILED when the crowd
    // gave up on it; both retry at intervals instead of every frame.
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
      r.retryTimer -= dt;
      if (r.retryTimer <= 0) {
        r.retryTimer = kRetryDelay;
        RequestMove(r);
      }
      return;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // Only when no corner lies ahead, or the next one is the path's end, is the way straight
    // enough for Steer.
    const bool endInSight = ag->ncorners == 0 || (ag->ncorners >= 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END));
    if (!endInSight) return;
    const Vector3 end = FromDt(ag->corridor.getTarget());
    const Vector3 pos = FromDt(ag->npos);
    // Using the larger of set and actual speed keeps the braking distance long enough after the
    // game lowers speed.
    const float speed = std::max(a.speed, dtVlen(ag->vel));
    // Braking takes v * v / (2 * a): the defaults 3.5 and 8 give about 0.77, more than the minimum
    // of two radii (0.6), so steering begins there.
    const float brake = std::max(2.0f * ag->params.radius, speed * speed / (2.0f * ag->params.maxAcceleration));
    if (Horizontal(pos, end) > brake + std::max(0.0f, a.stoppingDistance)) return;
    // Saved now, because Steer's velocity request replaces the crowd's path target and the
    // comparison is impossible afterwards.
    r.partial = ag->corridor.getLastPoly() != ag->targetRef;
    // On a partial path this moves target to the reachable end, where the agent should stand.
    r.target = end;
    r.finalApproach = true;
    ApplyParams(r);
    Steer(r, dt);
  }

  // The last stretch: straight at the end of the path, braking so that the
  // agent stands still on it (or at the stopping distance).
  void Steer(AgentRecord& r, float dt) {
    const NavMeshAgent& a = *r.agent;
    const dtCrowdAgent* ag = crowd->getAgent(r.crowdIndex);
    const Vector3 pos = FromDt(ag->npos);
    Vector3 to = r.target - pos;
    to.y = 0;
    const float distance = to.magnitude();
    const float left = distance - std::max(0.0f, a.stoppingDistance);
    if (left <= kArriveEpsilon) {
      Arrive(r);
      return;
    }
    // The highest speed from which the agent can still stop in time: with acceleration 8 and 0.25
    // left it is 2.
    float v = std::min(a.speed, std::sqrt(2.0f * ag->params.maxAcceleration * left));
    // Limits one step to the distance left, so a long frame does not carry the agent past the
    // stop.
    if (dt > 0) v = std::min(v, left / dt);
    // distance exceeds kArriveEpsilon here, so the division has no zero case.
    const DtVec vel(to / distance * v);
    crowd->requestMoveVelocity(r.crowdIndex, vel.v);
  }

  // After the crowd step: move the objects.
  void PostStep(AgentRecord& r, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(r.crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
      // A fresh hole swallowed the agent: put it on the nearest floor left.
      const Vector3 at = FromDt(ag->npos);
      Unplace(r);
      // The position was copied first, because adding the agent can reuse the slot that ag points
      // to.
      Place(r, at);
      return;
    }
    if (r.finalApproach) {
      Vector3 to = r.target - FromDt(ag->npos);
      to.y = 0;
      // Tested again after the step, so arrival shows in the same frame, before Write could turn
      // the agent by leftover velocity.
      if (to.magnitude() - std::max(0.0f, r.agent->stoppingDistance) <= kArriveEpsilon) Arrive(r);
    }
    Write(r, FromDt(ag->npos), dt);
    Snapshot(r);
  }

  void SyncAgents(float dt) {
    for (auto& rp : agents) {
      AgentRecord& r = *rp;
      if (!Wanted(*r.agent)) {
        // Leaving the crowd frees the transform for the game, while the record keeps the
        // destination for the agent's return.
        if (r.crowdIndex >= 0) Unplace(r);
        Snapshot(r);
        continue;
      }
      if (r.crowdIndex < 0 && !Place(r, Feet(*r.agent))) continue;
      PreStep(r, dt);
    }
  }

  // A hole that opened or closed may have made a cut-off destination
  // reachable; the crowd only notices when the path it follows breaks.
  void RetryPartialPaths() {
    // Agents already standing at the end of a partial path are included; RequestMove clears
    // arrived and aims at the original request again.
    for (auto& r : agents)
      if (r->crowdIndex >= 0 && r->hasDestination && r->partial && !r->agent->isStopped) RequestMove(*r);
  }

  float Remaining(AgentRecord& r) {
    if (!r.hasDestination) return 0;
    // Off the mesh there is no path to measure, so the straight distance from the feet is used.
    if (r.crowdIndex < 0) return Vector3::Distance(Feet(*r.agent), r.target);
    dtCrowdAgent* ag = crowd->getEditableAgent(r.crowdIndex);
    const Vector3 pos = FromDt(ag->npos);
    if (r.arrived || r.finalApproach) return Vector3::Distance(pos, r.target);
    // A search still running, a failed one or a stopped agent has no valid corridor target to
    // follow, so the direct distance stands in.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(pos, r.target);
    float corners[kPathCorners * 3];
    unsigned char flags[kPathCorners];
    dtPolyRef polys[kPathCorners];
    const int n = ag->corridor.findCorners(corners, flags, polys, kPathCorners, query, &filter);
    float sum = 0;
    Vector3 from = pos;
    for (int i = 0; i < n; ++i) {
      const Vector3 c = FromDt(&corners[i * 3]);
      sum += Vector3::Distance(from, c);
      from = c;
    }
    // Without an end flag the corner buffer ran out, or there were no corners; the remainder is
    // added as a straight line and may come out too short.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
      sum += Vector3::Distance(from, FromDt(ag->corridor.getTarget()));
    return sum;
  }

  // ---- debug view ---------------------------------------------------------

  void RefreshDebugLines() {
    debugLines.clear();
    if (!built) return;
    const dtNavMesh* nav = mesh->navMesh();
    for (int t = 0; t < nav->getMaxTiles(); ++t) {
      const dtMeshTile* tile = nav->getTile(t);
      // Tile slots can be empty, so the header has to be checked before it is read.
      if (!tile || !tile->header) continue;
      for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        for (int j = 0; j < poly.vertCount; ++j) {
          const unsigned short nei = poly.neis[j];
          const bool border = nei == 0;
          // neis holds the neighbour's index plus one. For polygons 2 and 5 sharing an edge,
          // polygon 2 draws it (5 < 2 is false) and polygon 5 skips it (2 < 5). Edges to other
          // tiles are drawn from both sides.
          if (!border && !(nei & DT_EXT_LINK) && nei - 1 < i) continue;  // each inner edge once
          const Vector3 a = FromDt(&tile->verts[poly.verts[j] * 3]);
          const Vector3 b = FromDt(&tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]);
          debugLines.push_back({a, b, border ? NavDebugLine::Kind::MeshBorder : NavDebugLine::Kind::MeshEdge});
        }
      }
    }
    for (auto& rp : agents) {
      if (rp->crowdIndex < 0 || !rp->hasDestination || rp->arrived) continue;
      dtCrowdAgent* ag = crowd->getEditableAgent(rp->crowdIndex);
      float corners[kPathCorners * 3];
      unsigned char flags[kPathCorners];
      dtPolyRef polys[kPathCorners];
      const int n =
          rp->finalApproach ? 0 : ag->corridor.findCorners(corners, flags, polys, kPathCorners, query, &filter);
      Vector3 from = FromDt(ag->npos);
      for (int i = 0; i < n; ++i) {
        const Vector3 c = FromDt(&corners[i * 3]);
        debugLines.push_back({from, c, NavDebugLine::Kind::AgentPath});
        from = c;
      }
      if (n == 0) debugLines.push_back({from, rp->target, NavDebugLine::Kind::AgentPath});
    }
    carver.AppendDebugLines(debugLines);
  }
};

// ---- public face -------------------------------------------------------------

NavMeshSystem::NavMeshSystem(NavMeshSettings settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is a complete type and can be destroyed.
NavMeshSystem::~NavMeshSystem() = default;

const NavMeshSettings& NavMeshSystem::settings() const { return impl_->settings; }
bool NavMeshSystem::Rebuild() { return impl_->Rebuild(); }
void NavMeshSystem::RequestRebuild() { impl_->dirty = true; }
bool NavMeshSystem::isBuilt() const { return impl_->built; }
int NavMeshSystem::buildCount() const { return impl_->buildCount; }
float NavMeshSystem::lastBuildMilliseconds() const { return impl_->buildMs; }
// The list is refilled or cleared in AfterUpdate, so a reference kept across frames shows changing
// contents.
const std::vector<NavDebugLine>& NavMeshSystem::debugLines() const { return impl_->debugLines; }
int NavMeshSystem::carvedObstacles() const { return impl_->carver.carvedCount(); }

int NavMeshSystem::agentCount() const {
  int n = 0;
  for (const auto& a : impl_->agents)
    if (a->crowdIndex >= 0) ++n;
  return n;
}

bool NavMeshSystem::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
  hit = {};
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!impl_->EnsureBuilt() || !(maxDistance > 0)) return false;
  dtPolyRef ref;
  Vector3 p;
  // The mesh may lie up to a cell above the floor it was built from.
  const float d = std::min(maxDistance, 1e4f);
  if (!impl_->Nearest(point, {d, d + impl_->settings.cellHeight, d}, ref, p)) return false;
  p = impl_->OnSurface(p);
  const float distance = Vector3::Distance(point, p);
  // The search volume is a box whose corners reach beyond maxDistance, so the true distance
  // decides: (0.9, 0, 0.9) lies in a box of half size 1 but about 1.27 away.
  if (distance > maxDistance) return false;
  hit = {p, distance, true};
  return true;
}

// Answers a one-off query without involving the crowd. Both ends must lie within searchExtents of
// the mesh; a partial path still returns true, so callers have to read status. On failure path is
// left empty.
bool NavMeshSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path = {};
  Impl& m = *impl_;
  if (!m.EnsureBuilt()) return false;
  dtPolyRef startRef, endRef;
  Vector3 start, end;
  if (!m.Nearest(from, m.settings.searchExtents, startRef, start) ||
      !m.Nearest(to, m.settings.searchExtents, endRef, end))
    return false;
  constexpr int kMaxPolys = 512;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  const DtVec s(start), e(end);
  if (dtStatusFailed(m.query->findPath(startRef, endRef, s.v, e.v, &m.filter, polys, &count, kMaxPolys)) || count == 0)
    return false;
  float endPos[3] = {e.v[0], e.v[1], e.v[2]};
  // Also true when the route needs more than kMaxPolys polygons, as the buffer then ends before
  // the goal.
  const bool partial = polys[count - 1] != endRef;
  // The goal lies outside the last polygon, so the straight path must end at the nearest point
  // within it.
  if (partial) m.query->closestPointOnPoly(polys[count - 1], e.v, endPos, nullptr);
  float corners[kMaxPolys * 3];
  int n = 0;
  if (dtStatusFailed(m.query->findStraightPath(s.v, endPos, polys, count, corners, nullptr, nullptr, &n, kMaxPolys)))
    return false;
  for (int i = 0; i < n; ++i) path.corners.push_back(m.OnSurface(FromDt(&corners[i * 3])));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

void NavMeshSystem::OnComponentAdded(Component& c) {
  Impl& m = *impl_;
  if (!m.engine) m.engine = &c.engine();
  if (auto* s = dynamic_cast<NavMeshSource*>(&c)) {
    m.sources.push_back({s, false});
    m.dirty = true;
  } else if (auto* a = dynamic_cast<NavMeshAgent*>(&c)) {
    auto rec = std::make_unique<Impl::AgentRecord>();
    rec->agent = a;
    // Starting from the present position keeps the first check from seeing a move by hand.
    rec->lastWritten = a->transform().position();
    m.agentIndex[a] = rec.get();
    m.agents.push_back(std::move(rec));
  } else if (auto* o = dynamic_cast<NavMeshObstacle*>(&c)) {
    m.carver.Add(*o);
  }
}

void NavMeshSystem::OnComponentRemoved(Component& c) {
  Impl& m = *impl_;
  if (auto* s = dynamic_cast<NavMeshSource*>(&c)) {
    auto it = std::find_if(m.sources.begin(), m.sources.end(), [&](const auto& r) { return r.source == s; });
    if (it == m.sources.end()) return;
    // Removing a source that the current mesh does not contain leaves the mesh valid.
    if (it->included) m.dirty = true;
    m.sources.erase(it);
  } else if (auto* a = dynamic_cast<NavMeshAgent*>(&c)) {
    Impl::AgentRecord* rec = m.Find(*a);
    if (!rec) return;
    // The crowd slot is released while the record still knows it; the index entry goes before the
    // record it points to.
    m.Unplace(*rec);
    m.agentIndex.erase(a);
    std::erase_if(m.agents, [&](const auto& r) { return r.get() == rec; });
  } else if (auto* o = dynamic_cast<NavMeshObstacle*>(&c)) {
    m.carver.Remove(*o);
  }
}

// A service provided after objects were made has not heard of them.
void NavMeshSystem::AdoptExisting(Engine& engine) {
  Impl& m = *impl_;
  if (m.adopted) return;
  m.adopted = true;
  m.engine = &engine;
  for (GameObject* o : engine.scene().objects())
    for (const auto& c : o->components()) {
      Component* p = c.get();
      // Components added since the service started are registered already, and a second record
      // would double them. For a component that is no agent the cast gives null, which is not a
      // key in agentIndex.
      const bool known =
          std::any_of(m.sources.begin(), m.sources.end(), [&](const auto& r) { return r.source == p; }) ||
          m.agentIndex.count(dynamic_cast<NavMeshAgent*>(p)) > 0 || m.carver.Knows(p);
      if (!known && !p->isDestroyed()) OnComponentAdded(*p);
    }
}

void NavMeshSystem::OnSceneLoaded(Engine& engine) {
  // Adoption comes first so that sources already in the scene take part in this build.
  AdoptExisting(engine);
  impl_->PollSources();
  if (impl_->dirty) impl_->Rebuild();
}

void NavMeshSystem::AfterUpdate(Engine& engine) {
  AdoptExisting(engine);
  Impl& m = *impl_;
  const float dt = engine.time().deltaTime;
  m.PollSources();
  if (m.dirty) m.Rebuild();
  if (!m.built) {
    if (debugDraw) m.debugLines.clear();
    return;
  }
  // Carving precedes the agent work, so paths requested in this frame already see the new holes.
  m.meshChanged = m.carver.Sync(dt);
  if (m.meshChanged) m.RetryPartialPaths();
  m.SyncAgents(dt);
  // With time halted the crowd is not stepped, yet PostStep still runs, so placements and state
  // stay current.
  if (dt > 0) m.crowd->update(dt, nullptr);
  for (auto& r : m.agents)
    if (r->crowdIndex >= 0) m.PostStep(*r, dt);
  if (debugDraw)
    m.RefreshDebugLines();
  else
    m.debugLines.clear();
}

bool NavMeshSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  Impl& m = *impl_;
  if (!m.EnsureBuilt()) return false;
  Impl::AgentRecord* r = m.Find(agent);
  if (!r || !Wanted(agent)) return false;
  // Lets a newly added agent accept a destination before its first AfterUpdate.
  if (r->crowdIndex < 0 && !m.Place(*r, Impl::Feet(agent))) return false;
  dtPolyRef ref;
  Vector3 p;
  // Tested before the record changes, so a refused target leaves the previous walk running.
  if (!m.Nearest(target, m.settings.searchExtents, ref, p)) return false;
  if (r->hasDestination && Vector3::Distance(r->requested, target) < 1e-3f) {
    // Asked again for the same place (the game does so every step): keep going.
    if (!r->arrived) return true;
    const Vector3 at = FromDt(m.crowd->getAgent(r->crowdIndex)->npos);
    // Having arrived and still standing close enough, the agent stays; pushed further away, it
    // falls through and walks back.
    if (Horizontal(at, r->target) <= std::max(0.0f, agent.stoppingDistance) + kResumeTolerance) return true;
  }
  r->requested = target;
  r->target = p;
  r->hasDestination = true;
  r->retryTimer = 0;
  m.RequestMove(*r);
  m.Snapshot(*r);
  // Set after Snapshot, which would report hasPath for a stopped agent although no search has run
  // for the new destination.
  agent.state_.pathPending = !agent.isStopped;
  agent.state_.hasPath = false;
  return true;
}

void NavMeshSystem::ResetPath(NavMeshAgent& agent) {
  Impl& m = *impl_;
  Impl::AgentRecord* r = m.Find(agent);
  if (!r) return;
  // Clearing this also disables the same-place shortcut in SetDestination, so asking for the old
  // target again starts a new walk.
  r->hasDestination = false;
  r->arrived = false;
  r->partial = false;
  m.LeaveFinalApproach(*r);
  if (r->crowdIndex >= 0) m.crowd->resetMoveTarget(r->crowdIndex);
  m.Snapshot(*r);
}

bool NavMeshSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  Impl& m = *impl_;
  if (!m.EnsureBuilt()) return false;
  Impl::AgentRecord* r = m.Find(agent);
  if (!r || !Wanted(agent)) return false;
  dtPolyRef ref;
  Vector3 p;
  // The point is found before the agent is removed, so a failed warp leaves it where it was.
  if (!m.Nearest(position, m.settings.searchExtents, ref, p)) return false;
  m.Unplace(*r);
  // Place keeps an existing destination and requests a path to it from the new position.
  return m.Place(*r, p);
}

float NavMeshSystem::RemainingDistance(const NavMeshAgent& agent) {
  Impl::AgentRecord* r = impl_->Find(agent);
  return r && impl_->built ? impl_->Remaining(*r) : 0.0f;
}

}  // namespace engine
