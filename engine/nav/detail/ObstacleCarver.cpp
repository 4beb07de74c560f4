#include "engine/nav/detail/ObstacleCarver.h"

#include <DetourTileCache.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/detail/NavTileMesh.h"

namespace engine::nav_detail {

namespace {

constexpr int kTilesPerFlush = 64;     // the tile cache's own limit on tiles queued at once
constexpr int kRequestsPerFlush = 64;  // and on obstacle requests
constexpr int kMaxTouched = 8;         // tiles one obstacle can cut

// An obstacle that fails this test loses its hole in Sync, and is cut at once, without waiting for
// rest, when it passes again.
bool Wanted(const NavMeshObstacle& o) {
  return o.enabled && o.carving && !o.isDestroyed() && o.gameObject().activeInHierarchy();
}

}  // namespace

Footprint Footprint::Of(const NavMeshObstacle& o) {
  const Matrix4x4 m = o.transform().localToWorldMatrix();
  Footprint f;
  f.center = m.MultiplyPoint3x4(o.center);
  const Vector3 ax = m.MultiplyVector({o.size.x * 0.5f, 0, 0});
  const Vector3 ay = m.MultiplyVector({0, o.size.y * 0.5f, 0});
  const Vector3 az = m.MultiplyVector({0, 0, o.size.z * 0.5f});
  // The slope limit is relative to the axis length, so it does not depend on the obstacle's size;
  // the 1e-6 keeps a zero-sized axis upright.
  const bool upright =
      std::fabs(ax.y) <= 1e-3f * (ax.magnitude() + 1e-6f) && std::fabs(az.y) <= 1e-3f * (az.magnitude() + 1e-6f);
  if (upright) {
    // Local +X points along (cos a, 0, -sin a) for a heading a; the tile cache uses the same convention.
    f.yaw = ax.sqrMagnitude() > 1e-12f ? std::atan2(-ax.z, ax.x) : std::atan2(az.x, az.z);
    f.half = {ax.magnitude(), ay.magnitude(), az.magnitude()};
  } else {
    // Tipped over: cut the upright box around it.
    f.half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  }
  return f;
}

// The heading difference is wrapped to half a turn either way: 179 and -179 degrees differ by 2,
// not 358, which still exceeds the 1 degree tolerance.
bool Footprint::Differs(const Footprint& o, float distance) const {
  constexpr float kSizeTolerance = 0.01f;
  constexpr float kYawTolerance = 1.0f * Mathf::Deg2Rad;
  const float dyaw = std::fabs(std::remainder(yaw - o.yaw, 2.0f * Mathf::PI));
  return Vector3::Distance(center, o.center) > distance || dyaw > kYawTolerance ||
         std::fabs(half.x - o.half.x) > kSizeTolerance || std::fabs(half.y - o.half.y) > kSizeTolerance ||
         std::fabs(half.z - o.half.z) > kSizeTolerance;
}

struct ObstacleCarver::Record {
  NavMeshObstacle* obstacle;
  dtObstacleRef ref = 0;
  bool carved = false;  // the hole is cut (ref is 0 when it touches no tile)
  bool wanted = false;
  bool seen = false;
  Footprint carvedAt;
  Footprint lastSeen;
  float stillTime = 0;
};

struct ObstacleCarver::Op {
  Record* record;  // null for the removal of a forgotten obstacle
  dtObstacleRef removeRef;
  Footprint place;
  bool add;
};

ObstacleCarver::ObstacleCarver(const NavMeshSettings& settings, Warn warn)
    : settings_(settings), warn_(std::move(warn)) {}
ObstacleCarver::~ObstacleCarver() = default;

void ObstacleCarver::Add(NavMeshObstacle& obstacle) {
  auto r = std::make_unique<Record>();
  r->obstacle = &obstacle;
  records_.push_back(std::move(r));
}

// The record goes now, but its hole stays in the tile cache until the next Sync lifts it through
// orphans_.
void ObstacleCarver::Remove(NavMeshObstacle& obstacle) {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r->obstacle == &obstacle; });
  if (it == records_.end()) return;
  if ((*it)->carved && (*it)->ref) orphans_.push_back((*it)->ref);
  records_.erase(it);
}

bool ObstacleCarver::Knows(const Component* c) const {
  return std::any_of(records_.begin(), records_.end(), [&](const auto& r) { return r->obstacle == c; });
}

void ObstacleCarver::Reset(NavTileMesh* mesh) {
  mesh_ = mesh;
  // These refs were issued by the previous tile cache and mean nothing to the new one.
  orphans_.clear();
  for (auto& r : records_) {
    r->carved = false;
    r->ref = 0;
    // Makes the next Sync treat the obstacle as new and cut it at once, even if it is
    // carveOnlyStationary.
    r->wanted = false;
    r->obstacle->state_.carved = false;
  }
  carved_ = 0;
}

void ObstacleCarver::CutBox(const Footprint& f, float* center, float* half) const {
  // Widened by the walker's radius (the tile cache does not erode cut-outs),
  // and reaching down a person's height, so something hanging above the
  // floor lower than a head still blocks it.
  const float top = f.center.y + f.half.y;
  const float bottom = f.center.y - f.half.y - settings_.agentHeight;
  // With centre y 1, half height 1 and agentHeight 2, the box runs from -2 to 2: centre y 0, half
  // height 2.
  center[0] = f.center.x;
  center[1] = (top + bottom) * 0.5f;
  center[2] = f.center.z;
  half[0] = f.half.x + settings_.agentRadius;
  half[1] = (top - bottom) * 0.5f;
  half[2] = f.half.z + settings_.agentRadius;
}

// Asks the cache with the axis-aligned bounds of the turned box, so the count can be too high for
// a slanted one. Half sizes of 1 and 1 at 45 degrees give about 1.41 each way. The count stops at
// 32.
int ObstacleCarver::TouchedTiles(const Footprint& f) const {
  float c[3], h[3];
  CutBox(f, c, h);
  const float ca = std::fabs(std::cos(f.yaw)), sa = std::fabs(std::sin(f.yaw));
  const float ex = ca * h[0] + sa * h[2], ez = sa * h[0] + ca * h[2];
  const float bmin[3] = {c[0] - ex, c[1] - h[1], c[2] - ez};
  const float bmax[3] = {c[0] + ex, c[1] + h[1], c[2] + ez};
  dtCompressedTileRef tiles[32];
  int n = 0;
  mesh_->tileCache()->queryTiles(bmin, bmax, tiles, &n, 32);
  return n;
}

// The op takes a copy of the ref before it is cleared, so Cut may follow for the same record in
// the same Sync.
void ObstacleCarver::Lift(Record& r, std::vector<Op>& ops) {
  if (r.carved && r.ref) ops.push_back({&r, r.ref, {}, false});
  r.carved = false;
  r.ref = 0;
}

void ObstacleCarver::Cut(Record& r, const Footprint& f, std::vector<Op>& ops) {
  r.carvedAt = f;
  if (TouchedTiles(f) == 0) {
    r.carved = true;  // off the mesh: nothing to cut
    r.ref = 0;
    return;
  }
  // carved stays false here; Flush sets it once the tile cache has accepted the box.
  ops.push_back({&r, 0, f, true});
}

bool ObstacleCarver::Sync(float dt) {
  if (!mesh_) return false;
  std::vector<Op> ops;
  for (dtObstacleRef ref : orphans_) ops.push_back({nullptr, ref, {}, false});
  orphans_.clear();
  for (auto& rp : records_) {
    Record& r = *rp;
    const NavMeshObstacle& o = *r.obstacle;
    if (!Wanted(o)) {
      Lift(r, ops);
      r.wanted = false;
      r.seen = false;
      continue;
    }
    const Footprint f = Footprint::Of(o);
    // Measured against the previous Sync, to time how long the obstacle has rested.
    const bool moving = r.seen && f.Differs(r.lastSeen, 1e-3f);
    r.stillTime = moving ? 0.0f : r.stillTime + dt;
    r.lastSeen = f;
    r.seen = true;
    if (!r.wanted) {  // new, or back on: cut at once
      r.wanted = true;
      r.stillTime = 0;
      Cut(r, f, ops);
      continue;
    }
    if (r.carved) {
      // Measured against the place of the cut, so a drift too slow to count as moving still adds
      // up to a new cut. This also catches an obstacle that was off the mesh and comes back onto
      // it.
      if (!f.Differs(r.carvedAt, std::max(0.0f, o.carvingMoveThreshold))) continue;
      Lift(r, ops);
      if (!o.carveOnlyStationary) Cut(r, f, ops);
    } else if (!o.carveOnlyStationary || r.stillTime >= o.carvingTimeToStationary) {
      Cut(r, f, ops);
    }
  }
  if (!ops.empty()) Flush(ops);
  // Counted after Flush, which settles whether each queued cut succeeded.
  carved_ = 0;
  for (auto& r : records_) {
    r->obstacle->state_.carved = r->carved;
    if (r->carved) ++carved_;
  }
  return !ops.empty();
}

// The tile cache takes a limited number of requests and queued tiles at a
// time and silently drops tiles beyond that, so requests go in batches, each
// worked off completely before the next.
void ObstacleCarver::Flush(std::vector<Op>& ops) {
  dtTileCache* cache = mesh_->tileCache();
  std::size_t next = 0;
  while (next < ops.size()) {
    int tiles = 0, requests = 0;
    while (next < ops.size() && requests < kRequestsPerFlush) {
      Op& op = ops[next];
      int need = kMaxTouched;
      if (op.add) {
        need = std::min(TouchedTiles(op.place), kMaxTouched);
      } else if (const dtTileCacheObstacle* ob = cache->getObstacleByRef(op.removeRef)) {
        need = ob->ntouched;
      }
      if (requests > 0 && tiles + need > kTilesPerFlush) break;
      tiles += need;
      ++requests;
      ++next;
      if (!op.add) {
        cache->removeObstacle(op.removeRef);
        continue;
      }
      float c[3], h[3];
      CutBox(op.place, c, h);
      dtObstacleRef ref = 0;
      if (dtStatusFailed(cache->addBoxObstacle(c, h, op.place.yaw, &ref))) {
        // Said once, not once per obstacle: a restored store may bring thousands.
        if (!warnedFull_)
          warn_("more obstacles than NavMeshSettings::maxObstacles; " + op.record->obstacle->gameObject().name +
                " and the others past the limit do not cut the mesh");
        warnedFull_ = true;
        op.record->carved = false;
        continue;
      }
      op.record->ref = ref;
      op.record->carved = true;
    }
    bool upToDate = false;
    for (int guard = 0; !upToDate && guard < 4 * kTilesPerFlush + 8; ++guard)
      cache->update(0.0f, mesh_->navMesh(), &upToDate);
  }
}

void ObstacleCarver::AppendDebugLines(std::vector<NavDebugLine>& out) const {
  for (const auto& r : records_) {
    if (!r->carved) continue;
    // Draws the bottom outline of the footprint as it was cut, without the widening CutBox adds,
    // so the real hole is larger.
    const Footprint& f = r->carvedAt;
    const float c = std::cos(f.yaw), s = std::sin(f.yaw);
    const Vector3 ax(c * f.half.x, 0, -s * f.half.x), az(s * f.half.z, 0, c * f.half.z);
    const Vector3 base(f.center.x, f.center.y - f.half.y, f.center.z);
    const Vector3 q[4] = {base - ax - az, base + ax - az, base + ax + az, base - ax + az};
    for (int i = 0; i < 4; ++i) out.push_back({q[i], q[(i + 1) % 4], NavDebugLine::Kind::Obstacle});
  }
}

}  // namespace engine::nav_detail
