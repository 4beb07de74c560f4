#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/IdOrder.h"
#include "engine/physics/PartneredPairCache.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// What a Bullet object stands for, in its user index.
constexpr int kColliderTag = 1;  // one collider (user pointer: ColliderEntry)
constexpr int kBodyTag = 2;      // a rigid body made of its colliders (user pointer: BodyEntry)

// Broadphase groups. Only dynamic bodies collide with anything; every
// collider is also in the broadphase on its own so that queries find it.
constexpr int kGroupStatic = 1;
constexpr int kGroupDynamic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupQuery = 8;  // triggers and the colliders of rigid bodies: queries only
constexpr int kGroupCharacter = 16;

// Rays longer than this are cut: the broadphase cannot walk an endless ray.
constexpr float kMaxRayLength = 1e5f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Vm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Vm(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A collider's own enabled flag is not part of this; SyncCollider tests it separately. Rigid
// bodies have just this test.
bool IsLive(const Component& c) {
  return c.isAttached() && !c.isDestroyed() && !c.gameObject().isDestroyed() && c.gameObject().activeInHierarchy();
}

// Positions match within 1e-6 units (the limit is squared). The absolute value of the dot product
// is needed because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// Compares dimensions and leaves the pose out, so a collider that merely moves keeps its Bullet
// shape. Fields the kind does not use are compared too.
bool SameSize(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.axis == b.axis && (a.halfExtents - b.halfExtents).sqrMagnitude() < 1e-12f &&
         std::fabs(a.radius - b.radius) < 1e-6f && std::fabs(a.halfSegment - b.halfSegment) < 1e-6f;
}

btTransform PoseOf(const ColliderShape& s) { return btTransform(Bt(s.rotation), Bt(s.center)); }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The very same solid, to the bit: what a collider that did not move gives again.
bool Identical(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.axis == b.axis && Same(a.center, b.center) && a.rotation.x == b.rotation.x &&
         a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w &&
         Same(a.halfExtents, b.halfExtents) && a.radius == b.radius && a.halfSegment == b.halfSegment;
}

btTransform BodyPose(const Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }

// Sizes are floored at 1e-3 so that a collider scaled to zero still gives Bullet a shape with some
// volume. The caller owns the result.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half(std::max(s.halfExtents.x, 1e-3f), std::max(s.halfExtents.y, 1e-3f),
                           std::max(s.halfExtents.z, 1e-3f));
      // With a smallest half extent of 0.05 the margin becomes 0.01; with 0.5 the product is 0.1
      // and the cap of 0.04 applies.
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet's default margin would swallow small goods; keep it a fraction of the smallest side.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
    case ColliderShape::Kind::Capsule: {
      // Bullet's capsule height is the distance between the cap centres, without the radii, hence
      // twice halfSegment.
      const float r = std::max(s.radius, 1e-3f), h = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

// Bullet's damping is a per-second fraction; the game's drag divides the
// velocity by (1 + drag * dt) each step.
float Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // Bullet multiplies velocity by (1 - damping)^dt, so this solves (1 - damping)^dt = 1 / (1 +
  // drag * dt). With drag 1 and dt 0.02 the damping is 1 - 1.02^-50, about 0.628, and one step
  // then scales velocity by 1 / 1.02.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// How a collider currently stands in the Bullet world. None means it is not there; Static is solid
// without a rigid body; Proxy belongs to a rigid body, whether solid or trigger. A trigger may
// therefore be a Proxy, so code that cares must look at isTrigger as well as the role.
enum class Role { None, Static, Trigger, Proxy, Character };

struct BodyEntry;

// What a collider's sync reads. A sync that finds the same as the last one
// would change nothing, so the collider is passed over: a store of resting
// goods costs a look at each, not the building of its solid.
struct ColliderInputs {
  std::uint32_t pose = 0;         // the transform's pose version
  std::uint64_t bodyChanges = 0;  // bodies joined or left the world's list since
  const Rigidbody* rb = nullptr;  // the body above it, while it is live
  bool live = false, rbLive = false, trigger = false;
  ShapeFields fields;
  bool operator==(const ColliderInputs&) const = default;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  CharacterController* controller = nullptr;
  std::uint64_t id = 0;
  // What every step's sync reads first, together.
  Role role = Role::None;
  BodyEntry* body = nullptr;  // the rigid body it belongs to
  bool inCompound = false;    // a solid part of that body (triggers ride along without being one)
  // The pose of shape, rounded through Bullet, does not count as the same as
  // itself, so every sync counts it as moved.
  bool poseJitters = false;
  std::optional<ColliderInputs> synced;  // what the last sync read
  std::uint64_t bodyFoundAt = 0;         // the scene's body hierarchy when it found synced->rb
  ColliderShape shape;                   // world solid at the last sync
  std::unique_ptr<btCollisionShape> btShape;
  btTransform local = btTransform::getIdentity();
  std::uint64_t changedFor = 0;       // the trigger pass that must look at it again
  std::size_t orderAt = 0;            // its place in the id order
  btDbvtNode* triggerLeaf = nullptr;  // its place among the triggers, while it is one
  btCollisionObject object;
};

// What the sync of a dynamic body at rest reads of its settings and pose:
// one found as the last sync left it needs nothing handed to Bullet.
struct BodyInputs {
  std::uint32_t pose = 0;  // the transform's pose version
  float dt = 0, drag = 0, angularDrag = 0;
  int constraints = 0;
  bool useGravity = false;
  btVector3 gravity;
  bool operator==(const BodyInputs&) const = default;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;   // in compound child order once built
  std::vector<ColliderEntry*> riders;  // every collider of the body, its triggers too
  bool inWorld = false;
  bool joined = false;  // has taken part in the world before
  bool dirty = true;
  bool kinematic = false;
  bool placed = false;      // lastPose is where the world last put the transform
  std::size_t orderAt = 0;  // its place in the id order
  btTransform lastPose = btTransform::getIdentity();
  Vector3 lastVelocity;
  Vector3 lastAngular;
  std::optional<BodyInputs> settled;  // what the last sync read, when it left nothing to do
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Makes the key independent of argument order: ids 7 and 3 give {3, 7} either way, so a pair is
// recorded once.
PairKey KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct TriggerPair {
  Ref<Collider> a, b;  // a has the lower id
  ColliderEntry* trigger = nullptr;
  ColliderEntry* other = nullptr;
  std::uint64_t seen = 0;  // the last pass that found the two overlapping
  bool entered = false;    // its enter has been reported
};

struct ContactPair {
  Ref<Collider> a, b;  // a has the lower id
  Vector3 point;
  Vector3 normalOnA;  // from b towards a
  Vector3 impulseOnA;
  Vector3 relativeVelocityOfA;
  std::uint64_t seen = 0;  // the last pass that found the two touching
  bool entered = false;    // its enter has been reported
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Delivered within the step that found it, while no collider can be freed
// (destroys wait for the end of the frame).
struct PhysicsEvent {
  EventKind kind;
  Collider* a;
  Collider* b;
  ContactPair contact;  // collisions only
};

// The tag must be checked before the cast, because a body's user pointer is a BodyEntry. Body
// objects yield null, which is how queries skip compounds and see the separate collider objects
// instead.
ColliderEntry* EntryOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

// Which collider of a Bullet object a contact belongs to.
ColliderEntry* Resolve(const btCollisionObject* o, int childIndex) {
  if (ColliderEntry* e = EntryOf(o)) return e;
  if (!o || o->getUserIndex() != kBodyTag) return nullptr;
  const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
  if (b->parts.empty()) return nullptr;
  // The child index of a compound equals the position in parts, because Rebuild sorts parts and
  // then adds the children in that order. Reordering parts without a rebuild would credit contacts
  // to the wrong collider.
  if (childIndex >= 0 && childIndex < static_cast<int>(b->parts.size()))
    return b->parts[static_cast<std::size_t>(childIndex)];
  // Bullet may report an index that names no child, such as -1; the part with the lowest id then
  // stands for the whole body.
  return b->parts.front();
}

// Bit n of the mask admits layer n: mask 5 accepts layers 0 and 2. The shift is done unsigned so
// that a mask using bit 31 is not sign-extended, and the layer must lie in 0 to 31.
bool InMask(int layerMask, int layer) { return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0; }

// Collects the collider entries whose broadphase boxes meet an AABB.
struct AabbCollector : btBroadphaseAabbCallback {
  std::vector<ColliderEntry*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    if (ColliderEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) found.push_back(e);
    return true;
  }
};

// Collects the triggers whose solids' bounds meet a box.
struct TriggerCollector : btDbvt::ICollide {
  std::vector<ColliderEntry*> found;
  void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<ColliderEntry*>(leaf->data)); }
};

// Wakes the sleeping bodies whose broadphase boxes meet an AABB.
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Colliders' own objects are passed over; they are kept asleep on purpose and do not simulate.
    if (o && o->getUserIndex() == kBodyTag) o->activate(true);
    return true;
  }
};

// A character's capsule is stopped by every solid collider except its own and
// those riding on its own object (a carried box and its goods).
bool BlocksCharacter(const ColliderEntry* e, const ColliderEntry* self, const Transform& owner) {
  // A null entry means the object is a body's compound, which is ignored because its colliders are
  // met one by one through their own objects. isTrigger is tested besides the role since a trigger
  // on a rigid body has the role Proxy.
  if (!e || e == self || e->role == Role::None || e->role == Role::Trigger || e->collider->isTrigger) return false;
  return !e->collider->transform().IsChildOf(owner);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const ColliderEntry* self, const Transform& owner)
      : ClosestConvexResultCallback(from, to), self_(self), owner_(owner) {}
  // Replaces Bullet's group and mask filter. The colliders of rigid bodies sit in the query group
  // with mask 0, so the default filter would let a character pass through them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self_, owner_);
  }

 private:
  const ColliderEntry* self_;
  const Transform& owner_;
};

// How far below a body at rest its support may be found: a saved place is
// rounded to the centimetre, and a body lying still sinks a little into what
// carries it.
constexpr float kRestingSlop = 0.01f;
// An overlap deeper than this is not a rest but something for the solver to push apart.
constexpr float kSunkDepth = 0.01f;

// Whether a body, lowered by kRestingSlop, lies on something below it and is
// sunk into nothing.
struct SupportCallback : btCollisionWorld::ContactResultCallback {
  explicit SupportCallback(const btCollisionObject* body) : body_(body) {
    m_collisionFilterGroup = kGroupDynamic;
    m_collisionFilterMask = kGroupStatic | kGroupDynamic | kGroupKinematic;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d < -(kRestingSlop + kSunkDepth)) sunk = true;
    // The normal points from the second object towards the first.
    const btVector3 up = w0->getCollisionObject() == body_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (d <= 0 && up.y() > 0.7f) supported = true;
    return 0;
  }
  bool supported = false;
  bool sunk = false;

 private:
  const btCollisionObject* body_;
};

// Finds the deepest overlap of a probe with what blocks a character.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* probe, const ColliderEntry* self, const Transform& owner)
      : probe_(probe), self_(self), owner_(owner) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The same filter as in the sweep, so a character is pushed out of exactly those colliders
    // that can also stop it.
    return BlocksCharacter(EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self_, owner_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Contact distance is negative when shapes overlap. Since deepest starts at 0, contacts across
    // a gap are ignored and push stays zero when nothing overlaps.
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      // The normal points from the second object towards the first.
      push = w0->getCollisionObject() == probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  float deepest = 0;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject* probe_;
  const ColliderEntry* self_;
  const Transform& owner_;
};

struct SweepHit {
  float fraction = 1;
  Vector3 normal;
  Vector3 point;
};

// Bullet's default pools hold 4,096 contact manifolds and as many pair
// algorithms, about 4 MB written at construction; a store has a few hundred
// touching pairs, and a pair past the pool is allocated on the heap instead.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  Engine& engine;
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  PartneredPairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Vector3 gravity{0, -9.81f, 0};
  bool hitTriggers = true;
  // Ordered by instance id, so that steps and reports run in creation order on every run.
  std::map<std::uint64_t, std::unique_ptr<ColliderEntry>> colliders;
  IdOrder<ColliderEntry> colliderOrder;
  std::map<std::uint64_t, std::unique_ptr<BodyEntry>> bodies;
  IdOrder<BodyEntry> bodyOrder;
  std::map<PairKey, TriggerPair> triggerPairs;
  std::map<PairKey, ContactPair> contactPairs;
  // The keys of both, the higher id first: a collider that goes finds the
  // pairs it is the second of here. Made by the first removal after a step.
  std::set<PairKey> contactsByHigh, triggersByHigh;
  bool byHighValid = false;
  std::uint64_t triggerPasses = 0, contactPasses = 0;
  std::vector<std::uint64_t> changedIds;  // the colliders the next trigger pass looks at
  // The bounds of the triggers' solids: the colliders that moved look for the
  // triggers around them here rather than among every collider.
  btDbvt triggerTree;
  // Shapes replaced during a sync stay alive until the bodies that used them are rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  // Colliders added since the last sync: code often sets a new collider's size
  // right after adding it, so queries look at these again before they run.
  std::vector<std::uint64_t> fresh;
  // While SyncAll runs: what joins the broadphase, added once the pass is over.
  struct Joining {
    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
  };
  Joining* joining = nullptr;
  std::uint64_t bodyChanges = 0;    // bodies added to or removed from the list above
  std::uint64_t bodyHierarchy = 0;  // the scene's, read before a pass of syncs

  explicit Impl(Engine& e) : engine(e) {
    world.setGravity(Bt(gravity));
    // Static colliders move only when their transforms do; the sync updates those itself.
    world.setForceUpdateAllAabbs(false);
  }

  // The entries are declared after the world and so are destroyed before it. Their objects must be
  // taken out here, or the world's own destructor would meet pointers to freed objects.
  ~Impl() {
    for (auto& [id, b] : bodies)
      if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& [id, e] : colliders)
      if (e->role != Role::None) world.removeCollisionObject(&e->object);
  }

  bool WantsTriggers(QueryTriggers q) const {
    return q == QueryTriggers::Collide || (q == QueryTriggers::UseWorldSetting && hitTriggers);
  }

  static bool Accept(const ColliderEntry& e, int layerMask, bool triggers) {
    if (e.role == Role::None) return false;
    if (!triggers && e.collider->isTrigger) return false;
    return InMask(layerMask, e.collider->gameObject().layer());
  }

  void WakeAround(const btVector3& lo, const btVector3& hi) {
    WakeCallback wake;
    broadphase.aabbTest(lo, hi, wake);
  }

  // --- bookkeeping of Bullet objects ---------------------------------------

  void Insert(ColliderEntry& e) {
    // Expects btShape and shape to be current and the role already set, since the role selects the
    // group and mask.
    e.object.setCollisionShape(e.btShape.get());
    e.object.setWorldTransform(PoseOf(e.shape));
    int group = kGroupQuery, mask = 0;
    if (e.role == Role::Static) {
      group = kGroupStatic;
      mask = kGroupDynamic;
    } else if (e.role == Role::Character) {
      group = kGroupCharacter;
      mask = kGroupDynamic;
    }
    // Mask 0 marks triggers and parts of bodies: they sit in the broadphase for queries, yet
    // produce no contacts of their own.
    e.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               (mask == 0 ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    e.object.setFriction(0.6f);
    world.addCollisionObject(&e.object, group, mask);
    // Colliders never simulate; keeping them asleep spares the per-step bounds update.
    e.object.setActivationState(ISLAND_SLEEPING);
    // A new solid may appear inside or beneath a sleeping body, which has to wake to react to it.
    // Proxies are skipped because the body's compound does the colliding for them.
    if (e.role == Role::Static || e.role == Role::Character) {
      btVector3 lo, hi;
      e.object.getCollisionShape()->getAabb(e.object.getWorldTransform(), lo, hi);
      WakeAround(lo, hi);
    }
  }

  void Remove(ColliderEntry& e) {
    if (e.role == Role::None) return;
    // Bodies resting on it must notice that it is gone.
    if (e.role == Role::Static || e.role == Role::Character)
      if (btBroadphaseProxy* p = e.object.getBroadphaseHandle()) WakeAround(p->m_aabbMin, p->m_aabbMax);
    // Comes after the wake-up because it destroys the broadphase proxy whose bounds were just
    // read. With the role back at None, a second Remove does nothing.
    world.removeCollisionObject(&e.object);
    e.role = Role::None;
  }

  void Detach(ColliderEntry& e) {
    if (e.body && e.inCompound) {
      auto& parts = e.body->parts;
      parts.erase(std::remove(parts.begin(), parts.end(), &e), parts.end());
      e.body->dirty = true;
    }
    if (e.body) std::erase(e.body->riders, &e);
    e.body = nullptr;
    e.inCompound = false;
  }

  ColliderInputs InputsOf(const ColliderEntry& e) const {
    const Collider& c = *e.collider;
    ColliderInputs in;
    in.live = IsLive(c) && c.enabled;
    // The body above it is the one the last sync found while no body came,
    // went or moved in the hierarchy since.
    const bool sameBody = e.synced && e.synced->live && e.bodyFoundAt == bodyHierarchy;
    if (in.live && !e.controller) in.rb = sameBody ? e.synced->rb : c.attachedRigidbody();
    in.rbLive = in.rb && IsLive(*in.rb);
    if (c.isAttached()) in.pose = c.transform().poseVersion();
    in.bodyChanges = bodyChanges;
    in.trigger = c.isTrigger;
    in.fields = c.shapeFields();
    return in;
  }

  void SyncCollider(ColliderEntry& e) {
    const ColliderInputs in = InputsOf(e);
    e.bodyFoundAt = bodyHierarchy;
    if (e.synced == in && !e.poseJitters) return;
    e.synced = in;
    Collider& c = *e.collider;
    const bool live = in.live;
    BodyEntry* body = nullptr;
    if (in.rbLive) {
      if (e.body && e.body->rb == in.rb)
        body = e.body;  // an entry leaves every collider's body when it goes
      else if (auto it = bodies.find(in.rb->instanceId()); it != bodies.end())
        body = it->second.get();
    }
    Role role = Role::None;
    if (live)
      role = e.controller ? Role::Character : (body ? Role::Proxy : (c.isTrigger ? Role::Trigger : Role::Static));

    bool shapeChanged = false, moved = false, changed = false;
    if (live) {
      const ColliderShape s = c.worldShape();
      if (e.btShape && Identical(s, e.shape)) {
        moved = e.poseJitters;
      } else {
        if (!e.btShape || !SameSize(s, e.shape)) {
          if (e.btShape) retired.push_back(std::move(e.btShape));
          e.btShape = MakeShape(s);
          e.btShape->setUserPointer(&e);
          shapeChanged = true;
        }
        moved = !SamePose(PoseOf(s), PoseOf(e.shape));
        e.shape = s;
        const btTransform pose = PoseOf(s);
        e.poseJitters = !SamePose(pose, pose);
        changed = true;
      }
    }

    const bool inCompound = body && !c.isTrigger;
    if (e.body != body || e.inCompound != inCompound) {
      changed = true;
      Detach(e);
      e.body = body;
      if (body) body->riders.push_back(&e);
      e.inCompound = inCompound;
      if (inCompound) {
        body->parts.push_back(&e);
        body->dirty = true;
      }
    }
    // A part on the body's own object whose solid is the same has the same place in the body.
    const bool samePlace = inCompound && !changed && &c.transform() == &body->rb->transform();
    if (inCompound && !samePlace) {
      const btTransform local = BodyPose(body->rb->transform()).inverse() * PoseOf(e.shape);
      if (shapeChanged || !SamePose(local, e.local)) {
        e.local = local;
        body->dirty = true;
      }
    }

    if (changed || role != e.role) MarkChanged(e);
    if (role != e.role || shapeChanged) {
      Remove(e);
      e.role = role;
      if (role != Role::None && joining)
        joining->colliders.push_back(&e);
      else if (role != Role::None)
        Insert(e);
    } else if (role != Role::None && moved) {
      btBroadphaseProxy* p = e.object.getBroadphaseHandle();
      const btVector3 oldLo = p->m_aabbMin, oldHi = p->m_aabbMax;
      e.object.setWorldTransform(PoseOf(e.shape));
      world.updateSingleAabb(&e.object);
      if (role == Role::Static || role == Role::Character) {
        WakeAround(oldLo, oldHi);
        WakeAround(p->m_aabbMin, p->m_aabbMax);
      }
    }
  }

  void AddBody(BodyEntry& b) {
    const bool kinematic = b.rb->isKinematic;
    world.addRigidBody(b.body.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                       kinematic ? kGroupDynamic : (kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupCharacter));
  }

  // Bullet's broadphase trees take each new leaf beside the nearest one and
  // never rebalance: thousands of boxes added in the order of a grid (as a
  // restore makes them) grow a tree as deep as a list, which every later
  // insertion, query and step walks. Many joining at once are added in an
  // order scattered by their ids, the same on every run; a few keep theirs.
  template <class Entry>
  static void Scatter(std::vector<Entry*>& entries) {
    constexpr std::size_t kMany = 64;
    if (entries.size() < kMany) return;
    const auto mix = [](std::uint64_t x) {
      x += 0x9e3779b97f4a7c15ULL;
      x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
      x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
      return x ^ (x >> 31);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry* a, const Entry* b) { return mix(a->id) < mix(b->id); });
  }

  void Rebuild(BodyEntry& b, const btTransform& pose) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.inWorld) world.removeRigidBody(&body);
    std::sort(b.parts.begin(), b.parts.end(), [](auto* x, auto* y) { return x->id < y->id; });
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (ColliderEntry* p : b.parts) compound->addChildShape(p->local, p->btShape.get());
    body.setCollisionShape(compound.get());
    if (b.compound) retired.push_back(std::move(b.compound));
    b.compound = std::move(compound);

    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.forceActivationState(DISABLE_DEACTIVATION);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(flags);
      const float mass = std::max(rb.mass, 1e-3f);
      btVector3 inertia(0, 0, 0);
      b.compound->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
      body.setLinearVelocity(Bt(rb.velocity));
      body.setAngularVelocity(Bt(rb.angularVelocity));
      b.lastVelocity = rb.velocity;
      b.lastAngular = rb.angularVelocity;
      // Small, fast goods must not fall through the counter in one step.
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 size = hi - lo;
      const float smallest = std::max(0.005f, 0.5f * std::min({size.x(), size.y(), size.z()}));
      body.setCcdMotionThreshold(smallest);
      body.setCcdSweptSphereRadius(0.8f * smallest);
    }
    body.updateInertiaTensor();
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    if (joining)
      joining->bodies.push_back(&b);
    else
      AddBody(b);
    b.inWorld = true;
    b.dirty = false;
    b.kinematic = rb.isKinematic;
    b.placed = true;
    b.lastPose = pose;
  }

  static bool AtRest(const Rigidbody& rb) {
    return rb.velocity == Vector3::zero() && rb.angularVelocity == Vector3::zero() &&
           rb.pendingForce_ == Vector3::zero() && rb.pendingTorque_ == Vector3::zero() &&
           rb.pendingTorqueImpulse_ == Vector3::zero() && rb.pendingAngularAccel_ == Vector3::zero() &&
           !rb.wakeRequested_;
  }

  BodyInputs InputsOf(const Rigidbody& rb, float dt) const {
    return {rb.transform().poseVersion(), dt, rb.drag, rb.angularDrag, rb.constraints, rb.useGravity, Bt(gravity)};
  }

  // Whether the game left a dynamic body as its last sync found it: no
  // setting, pose or velocity of its changed and nothing is asked of it.
  static bool Untouched(const BodyEntry& b, const BodyInputs& in) {
    const Rigidbody& rb = *b.rb;
    return b.settled == in && !b.dirty && b.inWorld && b.placed && !b.kinematic && !rb.isKinematic &&
           !(rb.velocity != b.lastVelocity) && !(rb.angularVelocity != b.lastAngular) &&
           !(rb.pendingAngularAccel_ != Vector3::zero()) && !(rb.pendingForce_ != Vector3::zero()) &&
           !(rb.pendingTorque_ != Vector3::zero()) && !(rb.pendingTorqueImpulse_ != Vector3::zero()) &&
           !rb.wakeRequested_ && !rb.sleepRequested_;
  }

  // Whether a dynamic body joins the world for the first time, lying still.
  bool SyncBody(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    if (!IsLive(rb) || b.parts.empty()) {
      if (b.inWorld) world.removeRigidBody(b.body.get());
      b.inWorld = false;
      b.placed = false;
      return false;
    }
    const BodyInputs in = InputsOf(rb, dt);
    if (Untouched(b, in)) {
      // What is left of the forces is below what a sync hands on.
      rb.pendingForce_ = rb.pendingTorque_ = rb.pendingTorqueImpulse_ = rb.pendingAngularAccel_ = Vector3::zero();
      return false;
    }
    b.settled.reset();
    const btTransform pose = BodyPose(rb.transform());
    bool arrives = false;
    if (b.dirty || !b.inWorld || rb.isKinematic != b.kinematic) {
      arrives = !b.joined && !rb.isKinematic && AtRest(rb);
      Rebuild(b, pose);
      b.joined = true;
    }
    btRigidBody& body = *b.body;
    if (rb.isKinematic) {
      // Bullet reads a kinematic body's pose from its motion state and derives its velocity.
      b.motion->setWorldTransform(pose);
      return false;
    }
    if (!b.placed || !SamePose(pose, b.lastPose)) {  // the game moved it
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      b.motion->setWorldTransform(pose);
      body.activate(true);
      b.lastPose = pose;
      b.placed = true;
    }
    body.setGravity(rb.useGravity ? Bt(gravity) : btVector3(0, 0, 0));
    body.setDamping(Damping(rb.drag, dt), Damping(rb.angularDrag, dt));
    const int k = rb.constraints;
    body.setLinearFactor(btVector3((k & Rigidbody::kFreezePositionX) ? 0 : 1, (k & Rigidbody::kFreezePositionY) ? 0 : 1,
                                   (k & Rigidbody::kFreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((k & Rigidbody::kFreezeRotationX) ? 0 : 1,
                                    (k & Rigidbody::kFreezeRotationY) ? 0 : 1,
                                    (k & Rigidbody::kFreezeRotationZ) ? 0 : 1));
    if (rb.velocity != b.lastVelocity) {
      body.setLinearVelocity(Bt(rb.velocity));
      body.activate(true);
    }
    if (rb.angularVelocity != b.lastAngular || rb.pendingAngularAccel_ != Vector3::zero()) {
      body.setAngularVelocity(Bt(rb.angularVelocity + rb.pendingAngularAccel_ * dt));
      body.activate(true);
    }
    if (rb.pendingForce_ != Vector3::zero()) body.applyCentralForce(Bt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vector3::zero()) body.applyTorque(Bt(rb.pendingTorque_));
    if (rb.pendingTorqueImpulse_ != Vector3::zero()) body.applyTorqueImpulse(Bt(rb.pendingTorqueImpulse_));
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingTorqueImpulse_ = rb.pendingAngularAccel_ = Vector3::zero();
    if (rb.wakeRequested_) body.activate(true);
    if (rb.sleepRequested_) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(ISLAND_SLEEPING);
    }
    rb.wakeRequested_ = rb.sleepRequested_ = false;
    if (SamePose(pose, b.lastPose)) b.settled = in;
    return arrives;
  }

  bool RestsOnSomething(btRigidBody& body) {
    const btTransform at = body.getWorldTransform();
    btTransform lowered = at;
    lowered.getOrigin() -= btVector3(0, kRestingSlop, 0);
    body.setWorldTransform(lowered);
    SupportCallback support(&body);
    world.contactTest(&body, support);
    body.setWorldTransform(at);
    return support.supported && !support.sunk;
  }

  // A body that joins the world lying on something is ready to sleep, as
  // Bullet makes it after two seconds of lying still: a thousand restored
  // boxes are not simulated for those two seconds. The step finds its
  // contacts once, so that it wakes with what carries it, and puts it to
  // sleep unless something awake touches it. One in the air, or sunk into
  // another, starts awake and falls or is pushed out. Tested once all have
  // joined, so that a box finds the one it lies on.
  void SettleArrivals(const std::vector<BodyEntry*>& arrivals) {
    for (BodyEntry* b : arrivals)
      if (b->inWorld && RestsOnSomething(*b->body)) b->body->setActivationState(WANTS_DEACTIVATION);
  }

  void ReadBodyHierarchy() { bodyHierarchy = engine.scene().HierarchyVersion<Rigidbody>(); }

  void SyncFresh() {
    if (fresh.empty()) return;
    ReadBodyHierarchy();
    for (std::uint64_t id : fresh)
      if (auto it = colliders.find(id); it != colliders.end()) SyncCollider(*it->second);
    fresh.clear();
  }

  // Out of the world and switched off (the goods packed in a box): a sync
  // would change nothing.
  static bool Dormant(const ColliderEntry& e) { return e.role == Role::None && !e.body && !e.collider->enabled; }

  void SyncAll(float dt) {
    fresh.clear();
    ReadBodyHierarchy();
    Joining join;
    joining = &join;
    for (ColliderEntry* e : colliderOrder.Tidy())
      if (!Dormant(*e)) SyncCollider(*e);
    std::vector<BodyEntry*> arrivals;
    for (BodyEntry* b : bodyOrder.Tidy())
      if (SyncBody(*b, dt)) arrivals.push_back(b);
    joining = nullptr;
    Scatter(join.colliders);
    for (ColliderEntry* e : join.colliders) Insert(*e);
    Scatter(join.bodies);
    for (BodyEntry* b : join.bodies) AddBody(*b);
    SettleArrivals(arrivals);
    retired.clear();
  }

  // Dynamic bodies hand their new poses to the transforms, and their colliders follow.
  void WriteBack() {
    // Only the colliders of bodies that moved follow (a sync may take one off its body).
    std::vector<ColliderEntry*> riding;
    for (BodyEntry* b : bodyOrder.Tidy()) {
      if (!b->inWorld || b->kinematic) continue;
      btRigidBody& body = *b->body;
      Rigidbody& rb = *b->rb;
      if (body.isActive()) {
        const btTransform& t = body.getWorldTransform();
        rb.transform().SetPositionAndRotation(Vm(t.getOrigin()), Vm(t.getRotation()).normalized());
        b->lastPose = BodyPose(rb.transform());
        riding.insert(riding.end(), b->riders.begin(), b->riders.end());
      }
      rb.velocity = b->lastVelocity = Vm(body.getLinearVelocity());
      rb.angularVelocity = b->lastAngular = Vm(body.getAngularVelocity());
      rb.sleeping_ = !body.isActive();
    }
    ReadBodyHierarchy();
    for (ColliderEntry* e : riding) SyncCollider(*e);
  }

  // --- reports ------------------------------------------------------------

  // Marks the pairs that touch after this step as seen in this pass, in
  // place: a pair that goes on touching keeps its entry. Each takes its
  // point, normal and velocity from its first contact point of the step and
  // the sum of the impulses of all of them.
  void FindContacts() {
    ++contactPasses;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const auto* o0 = static_cast<const btCollisionObject*>(m->getBody0());
      const auto* o1 = static_cast<const btCollisionObject*>(m->getBody1());
      const auto* r0 = btRigidBody::upcast(o0);
      const auto* r1 = btRigidBody::upcast(o1);
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        ColliderEntry* e0 = Resolve(o0, p.m_index0);
        ColliderEntry* e1 = Resolve(o1, p.m_index1);
        if (!e0 || !e1 || e0 == e1) continue;
        const bool swap = e1->id < e0->id;
        auto [it, isNew] = contactPairs.try_emplace(KeyOf(e0->id, e1->id));
        ContactPair& c = it->second;
        if (isNew) {
          c.a = swap ? e1->collider : e0->collider;
          c.b = swap ? e0->collider : e1->collider;
        }
        const bool first = c.seen != contactPasses;
        c.seen = contactPasses;
        // normalWorldOnB points from object 1 towards object 0.
        const Vector3 n0 = Vm(p.m_normalWorldOnB);
        const float sign = swap ? -1.0f : 1.0f;
        if (first) {
          c.impulseOnA = Vector3::zero();
          c.point = Vm(p.getPositionWorldOnB());
          c.normalOnA = n0 * sign;
          const btVector3 v0 =
              r0 ? r0->getVelocityInLocalPoint(p.getPositionWorldOnA() - o0->getWorldTransform().getOrigin())
                 : btVector3(0, 0, 0);
          const btVector3 v1 =
              r1 ? r1->getVelocityInLocalPoint(p.getPositionWorldOnB() - o1->getWorldTransform().getOrigin())
                 : btVector3(0, 0, 0);
          c.relativeVelocityOfA = Vm(v0 - v1) * sign;
        }
        c.impulseOnA += n0 * (p.getAppliedImpulse() * sign);
      }
    }
  }

  bool ChangedSinceLastPass(const ColliderEntry& e) const { return e.changedFor == triggerPasses; }
  // The next trigger pass must look at it again; a pass looks only at these.
  void MarkChanged(ColliderEntry& e) {
    if (e.changedFor == triggerPasses + 1) return;
    e.changedFor = triggerPasses + 1;
    changedIds.push_back(e.id);
  }
  static bool IsTrigger(const ColliderEntry& e) { return e.role != Role::None && e.collider->isTrigger; }

  // Marks the trigger pairs that overlap now as seen in this pass; new ones
  // join the list. Only a collider that changed since the last pass can start
  // or stop overlapping: a trigger that changed looks around itself, any other
  // collider that changed looks for the unchanged triggers around it.
  void FindTriggers() {
    ++triggerPasses;
    for (auto& [key, t] : triggerPairs)
      if (!ChangedSinceLastPass(*t.trigger) && !ChangedSinceLastPass(*t.other)) t.seen = triggerPasses;
    AabbCollector near;
    TriggerCollector triggers;
    std::vector<std::uint64_t> changed;
    changed.swap(changedIds);
    std::sort(changed.begin(), changed.end());  // in creation order
    for (std::uint64_t id : changed) {
      auto found = colliders.find(id);
      if (found == colliders.end()) continue;
      ColliderEntry* e = found->second.get();
      if (!ChangedSinceLastPass(*e)) continue;
      FileTrigger(*e);
      if (e->role == Role::None) continue;
      if (e->collider->isTrigger) {
        const Bounds bb = e->shape.bounds();
        near.found.clear();
        broadphase.aabbTest(Bt(bb.min()), Bt(bb.max()), near);
        for (ColliderEntry* o : near.found) Consider(*e, *o);
      } else if (const btBroadphaseProxy* p = e->object.getBroadphaseHandle()) {
        triggers.found.clear();
        triggerTree.collideTV(triggerTree.m_root, btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), triggers);
        for (ColliderEntry* t : triggers.found)
          if (!ChangedSinceLastPass(*t)) Consider(*t, *e);
      }
    }
  }

  // Keeps the entry's place among the triggers in step with what it is now.
  void FileTrigger(ColliderEntry& e) {
    if (!IsTrigger(e)) {
      Unfile(e);
      return;
    }
    const Bounds bb = e.shape.bounds();
    btDbvtVolume volume = btDbvtVolume::FromMM(Bt(bb.min()), Bt(bb.max()));
    if (e.triggerLeaf)
      triggerTree.update(e.triggerLeaf, volume);
    else
      e.triggerLeaf = triggerTree.insert(volume, &e);
  }
  void Unfile(ColliderEntry& e) {
    if (e.triggerLeaf) triggerTree.remove(e.triggerLeaf);
    e.triggerLeaf = nullptr;
  }

  void Consider(ColliderEntry& e, ColliderEntry& o) {
    // Triggers do not report each other, nor the parts of one object or one body.
    if (&o == &e || o.role == Role::None || o.collider->isTrigger) return;
    if (&o.collider->gameObject() == &e.collider->gameObject()) return;
    if (o.body && o.body == e.body) return;
    if (!e.shape.Overlaps(o.shape)) return;
    auto [it, isNew] = triggerPairs.try_emplace(KeyOf(e.id, o.id));
    TriggerPair& t = it->second;
    if (isNew) {
      t.a = e.id < o.id ? e.collider : o.collider;
      t.b = e.id < o.id ? o.collider : e.collider;
      t.trigger = &e;
      t.other = &o;
    }
    t.seen = triggerPasses;
  }

  void CollectEvents(std::vector<PhysicsEvent>& out) {
    // The enters in pair order, then the exits of the pairs no longer found,
    // which report where they last touched.
    FindContacts();
    for (auto& [key, c] : contactPairs)
      if (c.seen == contactPasses && !c.entered) {
        c.entered = true;
        out.push_back({EventKind::CollisionEnter, c.a.get(), c.b.get(), c});
      }
    for (auto it = contactPairs.begin(); it != contactPairs.end();) {
      if (it->second.seen == contactPasses) {
        ++it;
        continue;
      }
      ContactPair gone = it->second;
      gone.impulseOnA = Vector3::zero();
      out.push_back({EventKind::CollisionExit, gone.a.get(), gone.b.get(), gone});
      it = contactPairs.erase(it);
    }

    // Enters and stays in pair order, then the exits of the pairs no longer found.
    FindTriggers();
    for (auto& [key, t] : triggerPairs)
      if (t.seen == triggerPasses) {
        out.push_back({t.entered ? EventKind::TriggerStay : EventKind::TriggerEnter, t.a.get(), t.b.get(), {}});
        t.entered = true;
      }
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
      if (it->second.seen == triggerPasses) {
        ++it;
        continue;
      }
      out.push_back({EventKind::TriggerExit, it->second.a.get(), it->second.b.get(), {}});
      it = triggerPairs.erase(it);
    }
  }

  template <class Pair>
  static void IndexByHigh(const std::map<PairKey, Pair>& pairs, std::set<PairKey>& byHigh) {
    byHigh.clear();
    for (const auto& [key, pair] : pairs) byHigh.emplace_hint(byHigh.end(), key.second, key.first);
  }

  // Takes every pair of id out of pairs, in key order, handing each to exit.
  template <class Pair, class Exit>
  static void TakePairsOf(std::uint64_t id, std::map<PairKey, Pair>& pairs, std::set<PairKey>& byHigh, Exit&& exit) {
    const auto below = byHigh.lower_bound({id, 0});
    for (auto it = below; it != byHigh.end() && it->first == id; ++it) {
      auto pair = pairs.find({it->second, id});
      if (pair == pairs.end()) continue;
      exit(pair->second);
      pairs.erase(pair);
    }
    byHigh.erase(below, byHigh.lower_bound({id + 1, 0}));
    const auto above = pairs.lower_bound({id, 0});
    auto end = above;
    for (; end != pairs.end() && end->first.first == id; ++end) {
      exit(end->second);
      byHigh.erase({end->first.second, id});
    }
    pairs.erase(above, end);
  }

  // Exits for every pair a collider that is going away still belongs to.
  void CollectExits(std::uint64_t id, std::vector<PhysicsEvent>& out) {
    if (!byHighValid) {
      IndexByHigh(contactPairs, contactsByHigh);
      IndexByHigh(triggerPairs, triggersByHigh);
      byHighValid = true;
    }
    TakePairsOf(id, contactPairs, contactsByHigh, [&](const ContactPair& c) {
      ContactPair gone = c;
      gone.impulseOnA = Vector3::zero();
      out.push_back({EventKind::CollisionExit, gone.a.get(), gone.b.get(), gone});
    });
    TakePairsOf(id, triggerPairs, triggersByHigh, [&](const TriggerPair& t) {
      out.push_back({EventKind::TriggerExit, t.a.get(), t.b.get(), {}});
    });
  }

  void DeliverSide(EventKind kind, Collider& self, Collider& other, const Collision* collision) {
    // A body's object hears about all of its colliders, as the parts of one solid.
    GameObject* body = nullptr;
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
      body = &rb->gameObject();
    DeliverTo(self.gameObject(), kind, other, collision);
    if (body) DeliverTo(*body, kind, other, collision);
  }

  static Behaviour::Report ReportOf(EventKind kind) {
    constexpr Behaviour::Report kReports[] = {Behaviour::Report::TriggerEnter, Behaviour::Report::TriggerStay,
                                              Behaviour::Report::TriggerExit, Behaviour::Report::CollisionEnter,
                                              Behaviour::Report::CollisionExit};
    return kReports[static_cast<int>(kind)];
  }

  // The behaviours the object had when its turn came; callbacks may add more.
  void DeliverTo(GameObject& target, EventKind kind, Collider& other, const Collision* collision) {
    Log& log = engine.log();
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count && i < target.components().size(); ++i) {
      Component& c = *target.components()[i];
      if (!c.isBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(&c);
      if (b->IgnoresReport(ReportOf(kind)) || b->isDestroyed() || !b->isActiveAndEnabled()) continue;
      switch (kind) {
        case EventKind::TriggerEnter:
          RunGuarded(log, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
          break;
        case EventKind::TriggerStay:
          RunGuarded(log, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
          break;
        case EventKind::TriggerExit:
          RunGuarded(log, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
          break;
        case EventKind::CollisionEnter:
          RunGuarded(log, "OnCollisionEnter", [&] { b->OnCollisionEnter(*collision); });
          break;
        case EventKind::CollisionExit:
          RunGuarded(log, "OnCollisionExit", [&] { b->OnCollisionExit(*collision); });
          break;
      }
    }
  }

  void Deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& ev : events) {
      const bool collision = ev.kind == EventKind::CollisionEnter || ev.kind == EventKind::CollisionExit;
      for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? ev.a : ev.b;
        Collider* other = side == 0 ? ev.b : ev.a;
        if (!self || !other) break;
        Collision c;
        if (collision) {
          const float s = side == 0 ? 1.0f : -1.0f;
          c.collider = other;
          c.thisCollider = self;
          c.impulse = ev.contact.impulseOnA * s;
          c.point = ev.contact.point;
          c.normal = ev.contact.normalOnA * s;
          c.relativeVelocity = ev.contact.relativeVelocityOfA * s;
        }
        DeliverSide(ev.kind, *self, *other, collision ? &c : nullptr);
      }
    }
  }

  // --- character movement -------------------------------------------------

  bool Sweep(const btConvexShape& shape, Vector3 from, Vector3 to, const ColliderEntry* self, const Transform& owner,
             SweepHit& hit) {
    const Vector3 delta = to - from;
    // Moves shorter than about 1e-7 have no usable direction and count as free. On a false return,
    // hit keeps its previous contents.
    if (delta.sqrMagnitude() < 1e-14f) return false;
    SweepCallback cb(Bt(from), Bt(to), self, owner);
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), Bt(from)),
                          btTransform(btQuaternion::getIdentity(), Bt(to)), cb);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = Vm(cb.m_hitNormalWorld).normalized();
    hit.point = Vm(cb.m_hitPointWorld);
    // The surface faces the mover; guard against either sign convention.
    if (Vector3::Dot(hit.normal, delta) > 0) hit.normal = -hit.normal;
    return true;
  }

  // Pushes an upright capsule out of what it overlaps, the deepest overlap first. Leaving one
  // collider can lead into another, so it repeats up to four times and may still end overlapped in
  // a tight spot.
  Vector3 Depenetrate(btConvexShape& shape, Vector3 pos, const ColliderEntry* self, const Transform& owner) {
    for (int i = 0; i < 4; ++i) {
      btCollisionObject probe;
      probe.setCollisionShape(&shape);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
      PenetrationCallback cb(&probe, self, owner);
      world.contactTest(&probe, cb);
      if (cb.deepest > -1e-4f || cb.push.length2() < 1e-12f) break;
      // The extra 1e-4 leaves a small gap: an overlap of 0.02 moves the capsule by 0.0201.
      pos += Vm(cb.push.normalized()) * (-cb.deepest + 1e-4f);
    }
    return pos;
  }

  // Moves a character by sweeping its capsule instead of simulating it: out of overlaps, up,
  // across with sliding, then down to the ground. It reads grounded_ from the previous move and
  // stores the new grounded_, flags_ and velocity_ for the next.
  int Move(CharacterController& cc, Vector3 motion) {
    SyncFresh();
    ColliderEntry* self = nullptr;
    if (auto it = colliders.find(cc.instanceId()); it != colliders.end()) self = it->second.get();
    const Transform& owner = cc.transform();
    const ColliderShape shape = cc.worldShape();
    const float radius = std::max(shape.radius, 1e-3f);
    btCapsuleShape capsule(radius, 2.0f * shape.halfSegment);
    const float skin = std::clamp(cc.skinWidth, 1e-3f, 0.5f * radius);
    // The smallest upward part a ground normal may have: a limit of 45 degrees gives about 0.707.
    // The small subtraction lets a slope exactly at the limit pass despite rounding.
    const float walkable = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    // Too small a motion changes nothing and returns the flags of the last move. With a minimum of
    // 0, a zero motion still goes on and looks for ground again.
    if (motion.magnitude() < cc.minMoveDistance) return cc.flags_;

    const Vector3 start = shape.center;
    // start stays where it was, so the push out of overlaps is included in the distance moved and
    // in the reported velocity.
    Vector3 pos = Depenetrate(capsule, start, self, owner);
    int flags = CharacterController::kNone;
    const Vector3 across{motion.x, 0, motion.z};
    const bool walking = across.sqrMagnitude() > 1e-12f;
    const bool canStep = cc.grounded_ && cc.stepOffset > 0;
    // A centre at 0.92 with half segment 0.5, radius 0.4 and skin 0.02 gives 0. The skin is
    // subtracted because a standing capsule hovers that far above the surface.
    const float ground = start.y - shape.halfSegment - radius - skin;  // where the last move stood
    const float fall = std::max(-motion.y, 0.0f);
    // Shared with the lambda below and overwritten by each sweep that hits, so it must be read
    // before the next sweep.
    SweepHit hit;

    // Any upward part of the motion comes first.
    if (motion.y > 0) {
      float rise = motion.y;
      if (Sweep(capsule, pos, pos + Vector3{0, rise, 0}, self, owner, hit)) {
        // Stops a skin's width short: a rise of 1 blocked halfway with skin 0.02 becomes 0.48.
        rise = std::max(0.0f, hit.fraction * rise - skin);
        flags |= CharacterController::kAbove;
      }
      pos.y += rise;
    }

    // One try at the move: lift by stepUp, slide across, then come down by the lift, the
    // downward motion and, while on the ground, up to stepOffset more to follow it down steps.
    struct Attempt {
      Vector3 pos;
      int flags = CharacterController::kNone;
      bool grounded = false;
    };
    auto attempt = [&](float stepUp) {
      // Starts from the place reached after the rise, so the plain and the lifted try can be
      // compared.
      Attempt a{pos};
      float stepped = 0;
      if (stepUp > 0) {
        // The lift may be cut short by a low ceiling; what was really gained is what has to be
        // taken back on the way down.
        stepped = stepUp;
        if (Sweep(capsule, a.pos, a.pos + Vector3{0, stepUp, 0}, self, owner, hit))
          stepped = std::max(0.0f, hit.fraction * stepUp - skin);
        a.pos.y += stepped;
      }
      // The sweep looks a little further than the move, so that the capsule stops skinWidth short
      // of a surface (measured along its normal) at any angle of approach instead of touching it.
      const float lookAhead = 10.0f * skin;
      Vector3 remaining = across;
      // Each pass goes as far as the way is free and turns the rest along the wall it met. Four
      // passes handle corners and bound the work.
      for (int i = 0; i < 4 && remaining.sqrMagnitude() > 1e-12f; ++i) {
        const float len = remaining.magnitude();
        const Vector3 dir = remaining / len;
        if (!Sweep(capsule, a.pos, a.pos + dir * (len + lookAhead), self, owner, hit)) {
          a.pos += remaining;
          break;
        }
        // To keep the gap measured along the normal, an oblique approach must stop earlier: with
        // skin 0.02, head-on backs off 0.02, and 60 degrees from the normal 0.04. The floor of 0.1
        // limits this to ten skins, exactly the look-ahead.
        const float backOff = skin / std::max(std::fabs(Vector3::Dot(dir, hit.normal)), 0.1f);
        // For a move of 0.1 with skin 0.02 the sweep covers 0.3. A head-on hit at fraction 0.2
        // lies at 0.06 and allows 0.04; one at 0.5 allows 0.13, more than asked, so the whole move
        // is made.
        const float allowed = hit.fraction * (len + lookAhead) - backOff;
        if (allowed >= len) {
          a.pos += remaining;
          break;
        }
        const float travel = std::max(0.0f, allowed);
        a.pos += dir * travel;
        // Whatever is hit on the way across counts as an upright wall: sliding up the rounded
        // bottom would climb edges higher than stepOffset. Ledges and slopes are the lift's job.
        const Vector3 n = Vector3{hit.normal.x, 0, hit.normal.z}.normalized();
        a.flags |= CharacterController::kSides;
        // A normal without a sideways part gives no wall direction to slide along, so the crossing
        // ends here.
        if (n == Vector3::zero()) break;
        const Vector3 left = dir * (len - travel);
        // Removes the part that runs into the wall and keeps the part along it.
        remaining = left - n * Vector3::Dot(left, n);
        if (Vector3::Dot(remaining, across) <= 0) break;  // never turned back against the input
      }
      const float down = stepped + fall;
      // The extra reach keeps a walker on the ground when stepping down. It is left out while
      // moving up, or a jump would be pulled straight back to the floor.
      const float reach = down + (canStep && motion.y <= 0 ? cc.stepOffset : 0.0f);
      if (reach <= 0) return a;
      if (!Sweep(capsule, a.pos, a.pos - Vector3{0, reach, 0}, self, owner, hit)) {
        // Nothing within reach: the capsule falls by what was asked and not by the additional
        // probe, and is not grounded.
        a.pos.y -= down;
        return a;
      }
      const float gap = hit.fraction * reach;
      // The rounded bottom resting on the lip of a ledge no higher than the step counts as standing.
      const bool lip = canStep && hit.normal.y > 0.01f && hit.point.y <= ground + cc.stepOffset + 1e-3f;
      if (hit.normal.y >= walkable || lip) {
        // Ends a skin's width above the surface. If the gap is already smaller than that, the
        // difference is negative and raises the capsule.
        a.pos.y -= gap - skin;
        a.grounded = true;
        a.flags |= CharacterController::kBelow;
        return a;
      }
      // A steep slope: come down as far as asked, sliding off it.
      const float travel = std::min(std::max(0.0f, gap - skin), down);
      a.pos.y -= travel;
      const Vector3 drop{0, -(down - travel), 0};
      // The unused fall is projected onto the slope: a drop of 1 on the normal (0.8, 0.6, 0)
      // becomes (0.48, -0.64, 0).
      const Vector3 slide = drop - hit.normal * Vector3::Dot(drop, hit.normal);
      if (slide.sqrMagnitude() > 1e-12f) {
        // A separate hit keeps the slope's result intact while the slide itself is tested for
        // obstacles.
        SweepHit second;
        if (!Sweep(capsule, a.pos, a.pos + slide, self, owner, second))
          a.pos += slide;
        else
          a.pos += slide.normalized() * std::max(0.0f, second.fraction * slide.magnitude() - skin);
      }
      a.flags |= CharacterController::kSides;
      return a;
    };

    // Walk at ground level first; only when that is blocked try again lifted by the step, and
    // keep the lifted try only if it gets further and ends standing.
    Attempt result = attempt(0.0f);
    if (walking && canStep && (result.flags & CharacterController::kSides)) {
      const Attempt lifted = attempt(std::max(0.0f, cc.stepOffset - skin));
      // Horizontal distance from the common starting point. Height is ignored, since the lift
      // alone is no gain.
      const auto progress = [&](const Attempt& t) { return Vector3{t.pos.x - pos.x, 0, t.pos.z - pos.z}.magnitude(); };
      if (lifted.grounded && progress(lifted) > progress(result) + 1e-4f) result = lifted;
    }
    pos = result.pos;
    flags |= result.flags;
    const bool grounded = result.grounded;

    const Vector3 moved = pos - start;
    Transform& t = cc.transform();
    // Applied as an offset, because the capsule's centre need not coincide with the transform's
    // position.
    t.SetPosition(t.position() + moved);
    cc.grounded_ = grounded;
    cc.flags_ = flags;
    const float dt = engine.time().deltaTime;
    // Velocity reflects the way really covered, not the motion asked for, so walking into a wall
    // reports nearly zero. A frame time of 0 gives zero instead of a division by it.
    cc.velocity_ = dt > 0 ? moved / dt : Vector3::zero();
    if (self) SyncCollider(*self);  // others see the new place at once
    return flags;
  }
};

// --- PhysicsWorld -----------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  // Adopt what the scene already holds, in case the world arrives after it.
  for (GameObject* o : engine.scene().objects())
    for (const auto& c : o->components())
      if (c->instanceId() != 0) OnComponentAdded(*c);
}

// Defined here because Impl is an incomplete type in the header and unique_ptr needs the full type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(Bt(gravity));
  // Sleeping bodies would otherwise hang under the old gravity. The new value reaches each body's
  // own setting at its next SyncBody.
  for (auto& [id, b] : impl_->bodies)
    if (b->inWorld && !b->kinematic) b->body->activate(true);
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->hitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->hitTriggers = hit; }

namespace {

// Tests the colliders whose boxes the ray may cross with the exact shape. It keeps either all hits
// or the nearest one; at equal distance the lower id wins, so the result does not depend on the
// order in which the broadphase visits them.
struct RayCollector : btBroadphaseRayCallback {
  Vector3 origin, dir;
  float maxDistance = 0;
  int layerMask = kAllLayers;
  bool triggers = true;
  bool all = false;
  RaycastHit best;
  std::uint64_t bestId = 0;
  std::vector<std::pair<std::uint64_t, RaycastHit>> hits;

  bool process(const btBroadphaseProxy* proxy) override {
    ColliderEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!e || e->role == Role::None || (!triggers && e->collider->isTrigger)) return true;
    if (!InMask(layerMask, e->collider->gameObject().layer())) return true;
    float d = 0;
    Vector3 n;
    if (!e->shape.Raycast(origin, dir, maxDistance, d, n)) return true;
    RaycastHit h{e->collider, origin + dir * d, n, d};
    if (all) {
      hits.emplace_back(e->id, h);
    } else if (!best.collider || d < best.distance || (d == best.distance && e->id < bestId)) {
      best = h;
      bestId = e->id;
    }
    return true;
  }
};

void PrepareRay(RayCollector& cb, Vector3 origin, Vector3 direction, float maxDistance, btVector3& from,
                btVector3& to) {
  cb.origin = origin;
  cb.dir = direction.normalized();
  // Limits the range to 0 up to kMaxRayLength, which also turns an infinite distance into a finite
  // end point.
  cb.maxDistance = std::min(std::max(maxDistance, 0.0f), kMaxRayLength);
  from = Bt(origin);
  to = Bt(origin + cb.dir * cb.maxDistance);
  for (int i = 0; i < 3; ++i) {
    // Bullet's ray test against boxes needs the inverse direction and its signs. An axis with no
    // movement gets a very large number in place of a division by zero.
    cb.m_rayDirectionInverse[i] = cb.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / cb.dir[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
  }
  // The direction has unit length, so the ray parameter is a distance.
  cb.m_lambda_max = cb.maxDistance;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                           QueryTriggers triggers) const {
  hit = RaycastHit{};
  // Written as a negation so that a NaN distance is refused as well. hit has been reset by then,
  // so a miss leaves no old data in it.
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
  impl_->SyncFresh();
  RayCollector cb;
  btVector3 from, to;
  PrepareRay(cb, origin, direction, maxDistance, from, to);
  cb.layerMask = layerMask;
  cb.triggers = impl_->WantsTriggers(triggers);
  impl_->broadphase.rayTest(from, to, cb);
  if (!cb.best.collider) return false;
  hit = cb.best;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> out;
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return out;
  impl_->SyncFresh();
  RayCollector cb;
  btVector3 from, to;
  PrepareRay(cb, origin, direction, maxDistance, from, to);
  cb.layerMask = layerMask;
  cb.triggers = impl_->WantsTriggers(triggers);
  cb.all = true;
  impl_->broadphase.rayTest(from, to, cb);
  // Nearest first, with the lower id first at equal distances, which makes the order repeatable.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  for (auto& [id, h] : cb.hits) out.push_back(h);
  return out;
}

namespace {

template <class Test>
std::vector<Collider*> Overlap(btBroadphaseInterface& broadphase, const Bounds& area, int layerMask, bool triggers,
                               Test&& touches) {
  AabbCollector near;
  broadphase.aabbTest(Bt(area.min()), Bt(area.max()), near);
  // The broadphase returns candidates in the order of its tree, which changes as things move;
  // sorting by id gives callers a stable order.
  std::sort(near.found.begin(), near.found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> out;
  for (ColliderEntry* e : near.found) {
    if (e->role == Role::None || (!triggers && e->collider->isTrigger)) continue;
    if (!InMask(layerMask, e->collider->gameObject().layer())) continue;
    // Box bounds meeting the area is only a first filter; the exact shape test decides.
    if (touches(e->shape)) out.push_back(e->collider);
  }
  return out;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask,
                                                QueryTriggers triggers) const {
  // Negative extents are accepted as their absolute values. Bounds takes the full size, hence the
  // doubling below.
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  impl_->SyncFresh();
  return Overlap(impl_->broadphase, Bounds(center, half * 2.0f), layerMask, impl_->WantsTriggers(triggers),
                 [&](const ColliderShape& s) { return s.OverlapsBox(center, half); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggers triggers) const {
  // The query itself is phrased as a collider solid, so the same exact overlap test serves here
  // and for triggers.
  ColliderShape sphere;
  sphere.kind = ColliderShape::Kind::Sphere;
  sphere.center = center;
  sphere.radius = std::fabs(radius);
  impl_->SyncFresh();
  return Overlap(impl_->broadphase, sphere.bounds(), layerMask, impl_->WantsTriggers(triggers),
                 [&](const ColliderShape& s) { return s.Overlaps(sphere); });
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) { return collider.ClosestPoint(point); }

// Pushes the scene into Bullet without simulating or reporting events. The step length passed in
// matters just for damping and angular acceleration.
void PhysicsWorld::SyncTransforms() { impl_->SyncAll(Time::kFixedDeltaTime); }

bool PhysicsWorld::IsInWorld(const Collider& collider) const {
  impl_->SyncFresh();
  auto it = impl_->colliders.find(collider.instanceId());
  // A registered collider can still be out of the world, for instance while disabled or on an
  // inactive object.
  return it != impl_->colliders.end() && it->second->role != Role::None;
}

std::size_t PhysicsWorld::colliderCount() const {
  impl_->SyncFresh();
  return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                                [](const auto& kv) { return kv.second->role != Role::None; }));
}

// Counts as of the last full sync. Unlike colliderCount it refreshes nothing, so a newly added
// rigid body is not counted until SyncAll has run.
std::size_t PhysicsWorld::bodyCount() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& kv) { return kv.second->inWorld; }));
}

int PhysicsWorld::Move(CharacterController& controller, Vector3 motion) { return impl_->Move(controller, motion); }

void PhysicsWorld::OnComponentAdded(Component& c) {
  const std::uint64_t id = c.instanceId();
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    if (impl_->colliders.count(id)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = col;
    e->controller = dynamic_cast<CharacterController*>(col);
    e->id = id;
    e->object.setUserIndex(kColliderTag);
    e->object.setUserPointer(e.get());
    ColliderEntry& ref = *e;
    impl_->colliders.emplace(id, std::move(e));
    impl_->colliderOrder.Add(ref);
    // Queryable at once: the next query first syncs it where it is by then.
    // Not synced here, where a copy still stands where its template was
    // (a thousand restored pieces of furniture all in one place).
    impl_->fresh.push_back(id);
  } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
    if (impl_->bodies.count(id)) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = rb;
    b->id = id;
    b->motion = std::make_unique<btDefaultMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, b->motion.get(), nullptr);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyTag);
    b->body->setUserPointer(b.get());
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    impl_->bodyOrder.Add(*b);
    impl_->bodies.emplace(id, std::move(b));
    ++impl_->bodyChanges;
  }
}

void PhysicsWorld::OnComponentRemoved(Component& c) {
  const std::uint64_t id = c.instanceId();
  std::vector<PhysicsEvent> exits;
  if (dynamic_cast<Collider*>(&c)) {
    auto it = impl_->colliders.find(id);
    if (it == impl_->colliders.end()) return;
    ColliderEntry& e = *it->second;
    impl_->CollectExits(id, exits);
    if (BodyEntry* b = e.body; b && e.inCompound && b->inWorld) {
      // Its shape goes with it: the body must leave the world until it is rebuilt.
      impl_->world.removeRigidBody(b->body.get());
      b->inWorld = false;
    }
    impl_->Detach(e);
    impl_->Remove(e);
    impl_->Unfile(e);
    impl_->colliderOrder.Drop(e);
    impl_->colliders.erase(it);
  } else if (dynamic_cast<Rigidbody*>(&c)) {
    auto it = impl_->bodies.find(id);
    if (it == impl_->bodies.end()) return;
    BodyEntry& b = *it->second;
    if (b.inWorld) impl_->world.removeRigidBody(b.body.get());
    for (ColliderEntry* e : b.riders) {
      e->body = nullptr;
      e->inCompound = false;
      impl_->MarkChanged(*e);
    }
    impl_->bodyOrder.Drop(b);
    impl_->bodies.erase(it);
    ++impl_->bodyChanges;
    return;
  } else {
    return;
  }
  // The collider is still alive here, so the other side can be told who left.
  impl_->Deliver(exits);
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
  impl_->byHighValid = false;  // the step changes the pairs
  impl_->SyncAll(dt);
  impl_->world.stepSimulation(dt, 0);
  impl_->WriteBack();
  std::vector<PhysicsEvent> events;
  impl_->CollectEvents(events);
  impl_->Deliver(events);
}

}  // namespace engine
