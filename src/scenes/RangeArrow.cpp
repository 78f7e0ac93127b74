#include "scenes/RangeArrow.h"

#include "engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "scenes/RangeTarget.h"
#include "scenes/RangeVisualsArrow.h"
#include "shooting/Arrow.h"

namespace nock {

GameObject& buildArrowTemplate(glm::vec3 position) {
  ArrowVisualOptions look;
  look.name = "Arrow";
  look.asTemplate = true;
  ArrowVisual v = buildArrowVisual(look);
  v.root->transform().setPosition(position);
  auto& body = v.root->addComponent<Rigidbody>();
  body.mass = kArrowMass;
  body.isKinematic = true;
  // Solid, so that one arrow never stops in mid-air on another one's head.
  auto& head = v.hitMark->addComponent<SphereCollider>();
  head.radius = kArrowHeadRadius;
  v.root->addComponent<Arrow>();
  return *v.root;
}

}  // namespace nock
