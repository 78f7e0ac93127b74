/*
 * Passes gravity reads and writes on to the current system's physics world. Without one, reads
 * give the default downward gravity, and writes are logged and dropped.
 */
#include "platform/physics/physics_settings.h"

#include "engine/log.h"
#include "platform/physics/physics_system.h"

namespace nock {

namespace {
// Looked up afresh on each call, because the current system can be destroyed or replaced between
// calls.
PhysicsWorld* world() {
  PhysicsSystem* s = PhysicsSystem::current();
  return s ? &s->world() : nullptr;
}
}  // namespace

glm::vec3 Physics::gravity() {
  PhysicsWorld* w = world();
  return w ? w->gravity() : glm::vec3(0.f, -PhysicsWorld::kDefaultGravity, 0.f);
}

void Physics::setGravity(glm::vec3 g) {
  if (PhysicsWorld* w = world()) w->setGravity(g);
  else logLine("Gravity not set: there is no physics world");
}

glm::vec2 Physics::gravity2D() {
  PhysicsWorld* w = world();
  return w ? w->gravity2D() : glm::vec2(0.f, -PhysicsWorld::kDefaultGravity);
}

void Physics::setGravity2D(glm::vec2 g) {
  if (PhysicsWorld* w = world()) w->setGravity2D(g);
  else logLine("2D gravity not set: there is no physics world");
}

}  // namespace nock
