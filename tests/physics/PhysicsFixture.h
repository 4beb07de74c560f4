/*
 * Gives the physics tests a running engine with a physics world, helpers that place objects in it,
 * and a component that records what the world reports. PhysicsScene registers the world in its
 * constructor, before a derived scene's members create their colliders. Tests then change
 * transforms or components, call Steps, and read positions, query results or a Listener's
 * counters. PhysicsScene is kept apart from gtest so that a test can also build further scenes of
 * its own.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

// Counts the physics reports one object receives.
class Listener : public Behaviour {
 public:
  int enters = 0, stays = 0, exits = 0, collisionEnters = 0, collisionExits = 0;
  // Entries are kept in order of arrival and are never cleared, so tests can compare whole
  // sequences as well as the first or last entry.
  std::vector<std::string> log;  // "enter:Other", "exit:Other", ...
  // Taken from OnCollisionEnter only, so it keeps the impulse of the latest first contact.
  Vector3 lastImpulse;
  bool throwOnEnter = false;

  void OnTriggerEnter(Collider& other) override {
    ++enters;
    log.push_back("enter:" + other.gameObject().name);
    // Thrown after counting and logging, so a test can still see that the hook was called.
    if (throwOnEnter) throw std::runtime_error("hook failed");
  }
  void OnTriggerStay(Collider& other) override {
    ++stays;
    log.push_back("stay:" + other.gameObject().name);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    log.push_back("exit:" + other.gameObject().name);
  }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    lastImpulse = c.impulse;
    log.push_back("hit:" + c.collider->gameObject().name);
  }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExits;
    log.push_back("part:" + c.collider->gameObject().name);
  }
};

// A headless engine with the real physics world and helpers to build a small scene.
struct PhysicsScene {
  // The order of these four members matters: the scene reference and the world are made from the
  // engine, and the last reference from the pointer.
  Engine engine{EngineConfig{7, false}};
  Scene& scene = engine.scene();
  std::shared_ptr<PhysicsWorld> physicsPtr = std::make_shared<PhysicsWorld>(engine);
  PhysicsWorld& physics = *physicsPtr;

  PhysicsScene() { engine.Provide<PhysicsWorld>(physicsPtr); }
  virtual ~PhysicsScene() = default;

  GameObject& Object(const std::string& name, Vector3 position, int layer = 0) {
    GameObject& o = scene.Create(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  // The size is the full edge length, and the position is the box's centre. Without a Rigidbody
  // the box stays where its transform puts it.
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    GameObject& o = Object(name, position, layer);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  // A floor whose top face is at y = 0.
  BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  // Advances the simulation by n fixed steps; 50 of them make one second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Time::kFixedDeltaTime);
  }
};

// For tests that need just one scene per test.
struct PhysicsFixture : ::testing::Test, PhysicsScene {};

}  // namespace physics_test
