/*
 * Sends the game's requests to the desktop through SDL: links to the system's opener, buzzes to a
 * gamepad, shared text to the clipboard. All of it works on one process-wide state, which
 * configure() refills and the accessors read. In headless runs links, buzzes and shares reach the
 * trace but not the system. share() and notice() meet in the stored text and its end time, so a
 * notice expires by comparing clocks, without a timer.
 */
#include "platform/services/app_services.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/weak.h"
#include "platform/services/share_notice.h"
#include "platform/services/url_rules.h"
#include "platform/ui/ui_system.h"

namespace nock {

namespace {

struct State {
  ServiceSettings settings;
  DataFolder folder{DataFolder::resolve({})};
  std::string notice;
  double noticeUntil = -1;
  bool toldNoGamepad = false;
  SDL_GameController* pad = nullptr;
  Weak<ShareNotice> noticeView;
};

// Built on first use, so calls made before configure() find the default settings and a folder
// resolved from the environment.
State& state() {
  static State s;
  return s;
}

// Without an engine the clock stands at 0.
double now() {
  Engine* e = Engine::currentOrNull();
  return e ? e->unscaledTime() : 0;
}

// The first connected gamepad that can rumble; opened once and kept while it stays attached.
SDL_GameController* rumblePad() {
  State& s = state();
  // The kept pad is checked again on each call, as it may have been unplugged since; a stale one
  // is closed before the search starts.
  if (s.pad && SDL_GameControllerGetAttached(s.pad) && SDL_GameControllerHasRumble(s.pad)) return s.pad;
  if (s.pad) SDL_GameControllerClose(s.pad);
  s.pad = nullptr;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (pad && SDL_GameControllerHasRumble(pad)) return s.pad = pad;
    // A pad that cannot rumble is closed at once, so the only one left open is the one kept in the
    // state.
    if (pad) SDL_GameControllerClose(pad);
  }
  return nullptr;
}

}  // namespace

void AppServices::configure(ServiceSettings settings) {
  State& s = state();
  // Takes dataDir before the settings are moved from on the next line.
  s.folder = DataFolder(DataFolder::resolve(settings.dataDir));
  s.settings = std::move(settings);
  s.notice.clear();
  s.noticeUntil = -1;
  s.toldNoGamepad = false;
}

const ServiceSettings& AppServices::settings() { return state().settings; }

const DataFolder& AppServices::dataFolder() { return state().folder; }

void AppServices::quit() {
  // The run traces its quit once, when the quit handlers run at its end.
  if (Engine* e = Engine::currentOrNull()) e->requestQuit();
}

bool AppServices::openUrl(std::string_view url) {
  const ServiceSettings& s = settings();
  if (!isAllowedUrl(url, s.storeScheme)) {
    logLine("Refused to open the link \"" + std::string(url) + "\": only http, https and " + s.storeScheme +
            " links are opened");
    return false;
  }
  // Traced ahead of the headless return and the SDL call, so the trace also holds links the system
  // then fails to open.
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "url").field("url", url);
  if (s.headless) return true;
  std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    logLine("Could not open the link " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string AppServices::storeWebPage(std::string_view appId) {
  return settings().storeWebAddress + "/store/apps/details?id=" + encodeQueryValue(appId);
}

std::string AppServices::storeAppPage(std::string_view appId) {
  return settings().storeScheme + "://details?id=" + encodeQueryValue(appId);
}

void AppServices::vibrate() {
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "vibrate");
  State& s = state();
  if (s.settings.headless) return;
  if (SDL_GameController* pad = rumblePad()) {
    SDL_GameControllerRumble(pad, 0xffff, 0xffff, kVibrateMilliseconds);
  } else if (!s.toldNoGamepad) {
    s.toldNoGamepad = true;  // a desktop without a gamepad is normal; say it once, not on every draw
    logLine("No gamepad that can rumble; vibration is only traced");
  }
}

void AppServices::share(std::string_view subject, std::string_view text) {
  if (Engine* e = Engine::currentOrNull())
    TraceEvent(e->trace(), "share").field("subject", subject).field("text", text);
  State& s = state();
  if (!s.settings.headless) {
    std::string clip = subject.empty() ? std::string(text) : std::string(subject) + "\n" + std::string(text);
    // On failure the notice is left alone, since it would claim a copy that was not made.
    if (SDL_SetClipboardText(clip.c_str()) != 0) {
      logLine(std::string("Could not copy the shared text to the clipboard: ") + SDL_GetError());
      return;
    }
  }
  s.notice = "Copied to the clipboard";
  // A share at 10.0 seconds shows its notice until 12.5; another at 11.0 moves the end to 13.5.
  s.noticeUntil = now() + kNoticeSeconds;
  // A second share while the notice is up only makes it last longer.
  if (UiSystem::current() && (!s.noticeView || s.noticeView->gameObject().destroyPending()))
    s.noticeView = &ShareNotice::open();
}

// The view points into the shared state, so use it before the next share() or configure() changes
// the text.
std::string_view AppServices::notice() {
  const State& s = state();
  if (s.notice.empty() || now() >= s.noticeUntil) return {};
  return s.notice;
}

}  // namespace nock
