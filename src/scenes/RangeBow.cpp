#include "scenes/RangeBow.h"

#include "engine/game_object.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"

namespace nock {

namespace {
// A limb: a light body hinged to the riser at its own origin, turning about its local z.
void hingeLimb(GameObject& limb, Rigidbody& riser) {
  auto& body = limb.addComponent<Rigidbody>();
  body.mass = 0.2f;
  auto& hinge = limb.addComponent<HingeJoint>();
  hinge.connectedBody = &riser;
  hinge.anchor = glm::vec3(0.f);
  hinge.axis = {0.f, 0.f, 1.f};
  hinge.useSpring = true;
  hinge.spring = JointSpring{1000.f, 0.f, 0.f};
}
}  // namespace

RangeBow buildRangeBow() {
  BowVisual v = buildBowVisual();
  v.root->setName("Bow");
  RangeBow b;
  b.root = v.root;
  // The riser carries the limbs: kinematic, so it goes wherever the shooter puts and turns the bow.
  auto& riser = v.riser->addComponent<Rigidbody>();
  riser.isKinematic = true;
  riser.mass = 1.f;
  hingeLimb(*v.upperLimb, riser);
  hingeLimb(*v.lowerLimb, riser);
  auto& line = v.root->addComponent<LineRenderer>();
  line.setPositionCount(3);
  line.width = kBowStringWidth;
  line.color = kBowStringColor;
  b.string = &line;
  b.stringStart = &v.stringStart->transform();
  b.stringEnd = &v.stringEnd->transform();
  return b;
}

}  // namespace nock
