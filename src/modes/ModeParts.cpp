/*
 * Helpers that colour a row of lamps, reach the arrow's head through its child hierarchy, and
 * place and punch the hit-point mark; a missing piece makes them stop early or return null.
 */
#include "modes/ModeParts.h"

#include "engine/game_object.h"
#include "platform/ui/image.h"
#include "shooting/Shooter.h"
#include "shooting/Transformer.h"

namespace nock {

void lightLamps(const std::vector<Image*>& lamps, int lit, glm::vec4 unlit) {
  // With lit = 2, lamps 0 and 1 turn green and the rest take the unlit colour. A null entry is
  // skipped but still uses up its index.
  for (size_t i = 0; i < lamps.size(); ++i)
    if (lamps[i]) lamps[i]->color = lit >= static_cast<int>(i) + 1 ? kLampGreen : unlit;
}

GameObject* arrowHeadOf(const Shooter* shooter) {
  if (!shooter || !shooter->currentArrow || shooter->currentArrow->childCount() == 0) return nullptr;
  GameObject& model = shooter->currentArrow->child(0);
  return model.childCount() > 0 ? &model.child(0) : nullptr;
}

void showHitPoint(GameObject* hitPointUI, GameObject* head, GameObject* target) {
  if (!hitPointUI) return;
  hitPointUI->setActive(true);
  if (!head || head->childCount() == 0 || !target) return;
  Transform& mark = head->child(0).transform();
  // The mark hangs on the target just long enough to read its position in the target's local
  // space, then goes back to the head.
  mark.setParent(&target->transform(), true);
  const glm::vec3 local = mark.localPosition();
  // The target's local z runs across the picture and its x up it, 50 canvas units to the metre.
  if (RectTransform* r = hitPointUI->rectTransform()) r->anchoredPosition = {local.z * 50.f, local.x * 50.f};
  mark.setParent(&head->transform(), true);
  if (Transformer* t = tweenOf(hitPointUI)) t->ScalePunch({2, 2, 0}, 0.5f, 1, 0, 0);
}

Transformer* tweenOf(const Component* c) { return c ? c->gameObject().getComponent<Transformer>() : nullptr; }
Transformer* tweenOf(GameObject* o) { return o ? o->getComponent<Transformer>() : nullptr; }

}  // namespace nock
