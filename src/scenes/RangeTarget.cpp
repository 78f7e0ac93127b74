#include "scenes/RangeTarget.h"

#include <string>

#include "engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/cylinder_collider.h"
#include "platform/physics/disc_collider.h"

namespace nock {

namespace {
constexpr float kRingThickness = 0.02f;
constexpr float kRingStep = 0.003f;  // each ring lies this much in front of the next larger one
}  // namespace

RangeTarget buildRangeTarget(const TargetVisualOptions& look, glm::vec3 position) {
  TargetVisual v = buildTargetVisual(look);
  RangeTarget t;
  t.root = v.root;
  t.face = v.face;
  t.ringRadii = v.ringRadii;
  v.root->transform().setPosition(position);

  for (int k = 1; k <= 10; ++k) {
    GameObject* ring = v.rings[static_cast<size_t>(k - 1)];
    // The score ring is named after its score, on its own layer, and sounds like the target when struck.
    ring->setName(std::to_string(k));
    ring->setLayer(kScoreRingLayer);
    ring->setTag("target");
    // The face's local -y looks at the shooter; ring 10 stands frontmost.
    ring->transform().setLocalPosition({0.f, -kRingStep * static_cast<float>(k) - 0.5f * kRingThickness, 0.f});
    auto& disc = ring->addComponent<DiscCollider>();
    disc.isTrigger = true;
    disc.normal = Axis::Y;
    disc.thickness = kRingThickness;
    // Allowing for the head's own radius, a head whose centre is inside ring k's painted edge enters its disc.
    disc.radius = v.ringRadii[static_cast<size_t>(k - 1)] - kArrowHeadRadius;
    t.rings[static_cast<size_t>(k - 1)] = ring;
  }

  // The straw boss around and behind the face: a strike outside the rings still sounds like the target.
  if (v.boss) {
    v.boss->setTag("target");
    auto& boss = v.boss->addComponent<CylinderCollider>();
    boss.isTrigger = true;
    boss.radius = v.bossRadius;
    boss.height = v.bossDepth;
  }
  // The stand's parts are unit boxes scaled to size: each is a pole.
  if (v.stand) {
    std::vector<GameObject*> parts;
    for (int i = 0; i < v.stand->childCount(); ++i) parts.push_back(&v.stand->child(i));
    for (GameObject* p : parts) {
      p->setTag("pole");
      p->addComponent<BoxCollider>().isTrigger = true;
    }
  }
  return t;
}

}  // namespace nock
