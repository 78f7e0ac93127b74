// The names keys go by are SDL's, lower-cased; the window reports them the same way.
#include <SDL.h>

#include "platform/render/input.h"

namespace nock {

bool Input::isKeyName(std::string_view name) {
  char buf[64];
  if (name.empty() || name.size() >= sizeof buf) return false;
  name.copy(buf, name.size());
  buf[name.size()] = '\0';
  if (SDL_strcasecmp(buf, "back") == 0) return true;  // the phone's back key, read as escape
  return SDL_GetKeyFromName(buf) != SDLK_UNKNOWN;
}

}  // namespace nock
