// Cost of one fixed step with 1, 100 and 1000 arrows, flying or stuck in the target, through the physics
// interface and through Bullet directly with the same bodies. The difference is what the interface adds:
// mostly the swept trigger tests that keep fast arrows from crossing thin rings unseen.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/disc_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_world.h"

namespace nock {
namespace {

// The three benchmarks share these values, so the step length, the rings' depth and their
// thickness agree between them.
constexpr float kDt = 0.02f;
constexpr float kTargetZ = 10.f;
constexpr float kRingThickness = 0.02f;

// One arrow's flight, used alike by the three benchmarks. velocity has a length of 45 and facing
// turns +z, the arrow's long axis, onto its direction.
struct Shot {
  glm::vec3 start;
  glm::vec3 velocity;
  glm::quat facing;
  float phase;  // seconds of flight already done when the benchmark starts
};

// Arrows leave at 45 m/s towards a wide target, spread out and at different stages of their flight so
// that they do not pile into each other; stuck ones sit in the target's face.
std::vector<Shot> makeShots(int n) {
  // A fixed seed, so the benchmarks of one build get the same shots for the same count.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  std::vector<Shot> shots;
  for (int i = 0; i < n; ++i) {
    // Starts lie at x -5 to 5, y 0 to 2 and z -3 to -1, and aims at y 1 to 9 on the target's
    // plane. The aim is thus always ahead in z, which keeps dir.z above zero for the division in
    // stuckAt.
    const glm::vec3 start(5.f * u(rng), 1.f + u(rng), -2.f + u(rng));
    const glm::vec3 aim(4.f * u(rng), 5.f + 4.f * u(rng), kTargetZ);
    const glm::vec3 dir = glm::normalize(aim - start);
    // The phase runs from 0 to 0.3 s, at most 13.5 m of flight. From z = -1 that reaches no
    // further than 12.5, short of the 13 at which finished would send the arrow back.
    shots.push_back({start, dir * 45.f, glm::rotation(glm::vec3(0, 0, 1), dir), 0.15f * (u(rng) + 1.f)});
  }
  return shots;
}

// A straight line: gravity is left out of the flight already done.
glm::vec3 flyingAt(const Shot& s) { return s.start + s.velocity * s.phase; }

// Dividing by the 45 m/s of makeShots gives back the unit direction, so the two numbers must
// change together. The arrow slides along it until its origin is at z = 9.7: from z = -2 flying
// straight ahead, that is 11.7 m. Its head reaches 0.4 m further, into the rings.
glm::vec3 stuckAt(const Shot& s) {
  const glm::vec3 dir = s.velocity / 45.f;
  return s.start + dir * ((kTargetZ - 0.3f - s.start.z) / dir.z);
}

// Past the target by 3 m, or 1 m below the ground's top at y = 0.
bool finished(glm::vec3 p) { return p.z > kTargetZ + 3.f || p.y < -1.f; }

// The first argument is the number of arrows, the second chooses flying (1) or stuck (0). The
// colliders and bodies are declared after the world, so they are destroyed before it.
void BM_InterfaceStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool flying = state.range(1) != 0;
  PhysicsWorld w;
  std::vector<std::unique_ptr<PhysicsCollider>> scene;
  // Ten rings with radii from 0.5 to 5, one behind another. A spacing of 0.021 against a thickness
  // of 0.02 leaves a gap of 1 mm, so neighbours do not overlap.
  for (int i = 0; i < 10; ++i)
    scene.push_back(w.createCollider(
        {ColliderShape::disc(0.5f + 0.5f * i, kRingThickness, Axis::Z), {{0, 5.f, kTargetZ + 0.021f * i}}, true}));
  // One unit thick and centred at y = -0.5, which puts its top at y = 0.
  scene.push_back(w.createCollider({ColliderShape::box({40, 1, 40}), {{0, -0.5f, 0}}, true}));
  scene.push_back(w.createCollider({ColliderShape::cylinder(0.05f, 1.f, Axis::Y), {{0, 0.5f, kTargetZ + 0.3f}}, true}));
  const std::vector<Shot> shots = makeShots(n);
  std::vector<std::unique_ptr<PhysicsBody>> arrows;
  std::vector<std::unique_ptr<PhysicsCollider>> heads;
  for (const Shot& s : shots) {
    // A stuck arrow is a kinematic body, so gravity does not pull it off the target.
    arrows.push_back(w.createBody({{flying ? flyingAt(s) : stuckAt(s), s.facing}, 0.1f, !flying}));
    // Centred 0.2 ahead of the body's origin and 0.4 long, the head covers the front from the
    // origin to the tip.
    heads.push_back(w.createCollider({ColliderShape::capsule(0.005f, 0.4f, Axis::Z), {{0, 0, 0.2f}}, false}, arrows.back().get()));
    if (flying) arrows.back()->setVelocity(s.velocity);
  }
  size_t entries = 0;
  for (auto _ : state) {
    w.step(kDt);
    // Read after each step, so the cost of reaching the entries is part of the measured time.
    entries += w.triggerEntries().size();
    if (!flying) continue;
    for (size_t i = 0; i < arrows.size(); ++i)
      if (finished(arrows[i]->placement().position)) {
        // Placement and velocity are both put back, since gravity has bent the flight by now. The
        // arrow returns to the start itself and not to its phase, which spreads out only the first
        // flight. This upkeep is timed too, as it is in the other benchmarks.
        arrows[i]->setPlacement({shots[i].start, shots[i].facing});
        arrows[i]->setVelocity(shots[i].velocity);
      }
  }
  state.counters["entries/step"] = benchmark::Counter(static_cast<double>(entries) / static_cast<double>(state.iterations()));
}

// The same bodies in a bare Bullet world: one step, no trigger detection.
void BM_BulletStep(benchmark::State& state) {
  // Same arguments as the interface benchmark, so rows with the same numbers compare directly.
  const int n = static_cast<int>(state.range(0));
  const bool flying = state.range(1) != 0;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes the bounding boxes of active objects only, which spares the sleeping
  // triggers below.
  world.setForceUpdateAllAabbs(false);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> scene;
  // Takes ownership of the shape passed in, so callers hand over a fresh one.
  auto addTrigger = [&](btConvexShape* shape, btVector3 at) {
    shapes.emplace_back(shape);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    // Group 4 with an empty mask: the trigger pairs with nothing, so it is in the world without
    // causing collision work.
    world.addCollisionObject(o.get(), 4, 0);
    // Asleep from the start; with the setting above, its bounding box is not recomputed at each
    // step.
    o->forceActivationState(ISLAND_SLEEPING);
    scene.push_back(std::move(o));
  };
  // Bullet takes half extents, so the radius stands in x and y and half the thickness in z.
  for (int i = 0; i < 10; ++i)
    addTrigger(new btCylinderShapeZ(btVector3(0.5f + 0.5f * i, 0.5f + 0.5f * i, kRingThickness / 2)),
               btVector3(0, 5.f, kTargetZ + 0.021f * i));
  addTrigger(new btBoxShape(btVector3(20, 0.5f, 20)), btVector3(0, -0.5f, 0));
  addTrigger(new btCylinderShape(btVector3(0.05f, 0.5f, 0.05f)), btVector3(0, 0.5f, kTargetZ + 0.3f));

  const std::vector<Shot> shots = makeShots(n);
  // A solid head on the front half of each arrow, as the interface builds it.
  btCapsuleShapeZ head(0.005f, 0.39f);
  // The compounds all point at the one head shape, which has to outlive them; none of them deletes
  // it.
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btRigidBody>> arrows;
  for (const Shot& s : shots) {
    const glm::vec3 p = flying ? flyingAt(s) : stuckAt(s);
    // The false leaves out the tree of child boxes, of little use with a single child.
    compounds.push_back(std::make_unique<btCompoundShape>(false));
    compounds.back()->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.2f)), &head);
    // A mass of zero keeps a stuck arrow from being moved by forces; the inertia is given by hand
    // instead of being worked out from the shape.
    btRigidBody::btRigidBodyConstructionInfo info(flying ? 0.1f : 0.f, nullptr, compounds.back().get(),
                                                  btVector3(1e-3f, 1e-3f, 1e-4f));
    info.m_startWorldTransform = btTransform(btQuaternion(s.facing.x, s.facing.y, s.facing.z, s.facing.w), btVector3(p.x, p.y, p.z));
    auto rb = std::make_unique<btRigidBody>(info);
    if (!flying) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Flying arrows are group 1 with mask 3, so they meet groups 1 and 2. Stuck ones are group 2
    // with mask 1, so they never pair with each other. Neither mask contains the triggers' group
    // 4.
    world.addRigidBody(rb.get(), flying ? 1 : 2, flying ? 3 : 1);
    if (flying) rb->setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z));
    else rb->forceActivationState(DISABLE_DEACTIVATION);
    arrows.push_back(std::move(rb));
  }
  for (auto _ : state) {
    // With zero substeps Bullet takes one step of exactly kDt, the same as one step of the other
    // two benchmarks.
    world.stepSimulation(kDt, 0, kDt);
    if (!flying) continue;
    for (size_t i = 0; i < arrows.size(); ++i) {
      // Refers into the body's own transform, so it is tested before the transform is overwritten.
      const btVector3& o = arrows[i]->getWorldTransform().getOrigin();
      if (finished({o.x(), o.y(), o.z()})) {
        const Shot& s = shots[i];
        arrows[i]->setWorldTransform(btTransform(btQuaternion(s.facing.x, s.facing.y, s.facing.z, s.facing.w),
                                                 btVector3(s.start.x, s.start.y, s.start.z)));
        arrows[i]->setLinearVelocity(btVector3(s.velocity.x, s.velocity.y, s.velocity.z));
      }
    }
  }
  // The bodies, objects and shapes are destroyed before the world, so they must be taken out of it
  // first.
  for (auto& rb : arrows) world.removeRigidBody(rb.get());
  for (auto& o : scene) world.removeCollisionObject(o.get());
}

// The same scene as scene objects with components: what a fixed step costs the game, including keeping
// the world in step with the objects and writing the arrows' placements back.
void BM_SystemStep(benchmark::State& state) {
  // Same arguments again, here with the arrows built as a root object carrying the body and a
  // child carrying the collider.
  const int n = static_cast<int>(state.range(0));
  const bool flying = state.range(1) != 0;
  Engine engine;
  PhysicsSystem physics(engine);
  for (int i = 0; i < 10; ++i) {
    // Named from 10 for the smallest ring down to 1 for the largest.
    GameObject& ring = GameObject::create(std::to_string(10 - i));
    ring.transform().setPosition({0, 5.f, kTargetZ + 0.021f * i});
    auto& disc = ring.addComponent<DiscCollider>();
    disc.radius = 0.5f + 0.5f * i;
    disc.thickness = kRingThickness;
    disc.isTrigger = true;
  }
  const std::vector<Shot> shots = makeShots(n);
  std::vector<GameObject*> arrows;
  for (const Shot& s : shots) {
    GameObject& root = GameObject::create("Arrow");
    GameObject& head = GameObject::create("Head");
    head.transform().setParent(&root.transform(), false);
    // The same offset as the head has in the other two benchmarks, here as the child's local
    // position.
    head.transform().setLocalPosition({0, 0, 0.2f});
    auto& cap = head.addComponent<CapsuleCollider>();
    cap.radius = 0.005f;
    cap.height = 0.4f;
    cap.direction = Axis::Z;
    root.transform().setPosition(flying ? flyingAt(s) : stuckAt(s));
    root.transform().setRotation(s.facing);
    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = 0.1f;
    rb.setKinematic(!flying);
    arrows.push_back(&root);
  }
  // Runs before the timed loop, so this first-time work stays out of the figures. The velocities
  // are set after it, so flights enter the loop with the exact speed of their shot.
  physics.physicsStep(kDt);  // colliders find their bodies
  if (flying)
    for (size_t i = 0; i < arrows.size(); ++i) arrows[i]->getComponent<Rigidbody>()->setVelocity(shots[i].velocity);
  for (auto _ : state) {
    physics.physicsStep(kDt);
    if (!flying) continue;
    for (size_t i = 0; i < arrows.size(); ++i)
      if (finished(arrows[i]->transform().position())) {
        // The pose is written to the object's transform and the velocity to the Rigidbody, so
        // carrying the change into the physics world is part of what is measured.
        arrows[i]->transform().setPosition(shots[i].start);
        arrows[i]->transform().setRotation(shots[i].facing);
        arrows[i]->getComponent<Rigidbody>()->setVelocity(shots[i].velocity);
      }
  }
}

// Registers six runs: 1, 100 and 1000 arrows flying, then the same stuck. The order of the pair
// must match range(0) and range(1) in the benchmarks.
void arrowCounts(benchmark::internal::Benchmark* b) {
  b->ArgNames({"arrows", "flying"});
  for (int flying : {1, 0})
    for (int n : {1, 100, 1000}) b->Args({n, flying});
}

// One shared argument list, so each row has its counterpart in the other two benchmarks.
BENCHMARK(BM_InterfaceStep)->Apply(arrowCounts);
BENCHMARK(BM_BulletStep)->Apply(arrowCounts);
BENCHMARK(BM_SystemStep)->Apply(arrowCounts);

}  // namespace
}  // namespace nock
