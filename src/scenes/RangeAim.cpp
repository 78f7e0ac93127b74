#include "scenes/RangeAim.h"

#include "engine/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace nock {

RangeAim buildRangeAim(GameObject& bow) {
  RangeAim a;
  // Third person: drawn in the side view's plane (the sprite's own xy plane), a red ring with a dot.
  GameObject& tpv = GameObject::create("TPV_CrossHair");
  GameObject& ring = GameObject::create("Ring");
  ring.transform().setParent(&tpv.transform(), false);
  auto& ringSprite = ring.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Ring, glm::vec4(1.f, 0.2f, 0.1f, 0.95f));
  ringSprite.size = {1.2f, 1.2f};
  ringSprite.ringInnerRadius = 0.3f;
  ringSprite.sortingOrder = 20;
  GameObject& pip = GameObject::create("Pip");
  pip.transform().setParent(&tpv.transform(), false);
  auto& pipSprite = pip.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Circle, glm::vec4(1.f, 1.f, 1.f, 0.9f));
  pipSprite.size = {0.18f, 0.18f};
  pipSprite.sortingOrder = 21;
  tpv.setActive(false);
  a.tpvCrossHair = &tpv;

  // First person: the mark's parent sits on the bow, its -z along the arrow's line, so the mark's local z
  // carries it down the range as the power grows.
  GameObject& holder = GameObject::create("FPV_Aim");
  holder.transform().setParent(&bow.transform(), false);
  holder.transform().setLocalEulerAngles({0.f, -90.f, 0.f});
  GameObject& fpv = GameObject::create("FPV_CrossHair");
  fpv.transform().setParent(&holder.transform(), false);
  fpv.setLayer(kAimMarkLayer);
  auto& fpvSprite = fpv.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Ring, glm::vec4(1.f, 0.85f, 0.2f, 0.9f));
  fpvSprite.size = {0.35f, 0.35f};
  fpvSprite.ringInnerRadius = 0.38f;
  GameObject& tick = GameObject::create("FPV_Tick");
  tick.transform().setParent(&fpv.transform(), false);
  tick.transform().setLocalPosition({0.f, 0.16f, 0.f});
  tick.setLayer(kAimMarkLayer);
  auto& tickSprite = tick.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Square, glm::vec4(1.f, 0.85f, 0.2f, 0.9f));
  tickSprite.size = {0.03f, 0.1f};
  fpv.setActive(false);
  a.fpvCrossHair = &fpv;

  // One dot of the dotted trajectory: the shooter makes ten copies.
  GameObject& dot = GameObject::createTemplate("ExtendedCrosshair");
  auto& dotSprite = dot.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Circle, glm::vec4(1.f, 1.f, 1.f, 0.9f));
  dotSprite.size = {0.5f, 0.5f};
  a.dotTemplate = &dot;
  return a;
}

}  // namespace nock
