#pragma once
// What the game asks of the application around it: quitting, links, the store, vibration and sharing.
// The app configures it once at start-up; until then the defaults of ServiceSettings hold.
#include <string>
#include <string_view>

#include "platform/services/data_folder.h"
#include "platform/services/service_settings.h"

namespace nock {

class AppServices {
 public:
  static constexpr double kNoticeSeconds = 2.5;  // real time, so it also fades while the game is paused
  static constexpr int kVibrateMilliseconds = 400;

  static void configure(ServiceSettings settings);
  static const ServiceSettings& settings();
  static const DataFolder& dataFolder();

  // Asks the engine to end the run at the end of this frame; its quit handlers (the data file's save) run then.
  static void quit();

  // Hands an http, https or store link to the system. Anything else is refused with a log line. In headless
  // runs the link is only traced. False when refused or when the system could not open it.
  static bool openUrl(std::string_view url);

  static const std::string& storeIdentifier() { return settings().storeIdentifier; }
  // The store's web page of an app: the store's web address, "/store/apps/details", and ?id=.
  static std::string storeWebPage(std::string_view appId);
  // The same page in the store app's own link form: "<scheme>://details?id=".
  static std::string storeAppPage(std::string_view appId);

  // One short buzz of the gamepad, when there is one that can.
  static void vibrate();

  // A desktop has no share sheet: the subject and text go to the clipboard and a short notice says so.
  static void share(std::string_view subject, std::string_view text);
  // The notice to show now; empty when there is none.
  static std::string_view notice();
};

}  // namespace nock
