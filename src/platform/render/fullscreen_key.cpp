/*
 * Toggles the window's fullscreen state on F11's press, so holding the key toggles once.
 */
#include "platform/render/fullscreen_key.h"

#include "platform/render/input.h"
#include "platform/render/window.h"

namespace nock {

void FullscreenKey::beginFrame() {
  if (input_.getKeyDown("f11")) window_.setFullscreen(!window_.fullscreen());
}

}  // namespace nock
