/*
 * Enters each sprite in one shared registry when it is enabled and takes it out on disable or
 * destruction; all() exposes that registry's items.
 */
#include "platform/render/sprite_renderer.h"

namespace nock {

namespace {
Registry<SpriteRenderer>& registry() {
  static Registry<SpriteRenderer> r;
  return r;
}
}  // namespace

SpriteRenderer::~SpriteRenderer() { registry().remove(slot_); }
void SpriteRenderer::onEnable() { registry().add(this, slot_); }
void SpriteRenderer::onDisable() { registry().remove(slot_); }
const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return registry().items(); }

}  // namespace nock
