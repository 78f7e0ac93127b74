#pragma once
// The settings of the application services, filled by the app from its command line before start-up.
#include <filesystem>
#include <string>

namespace nock {

struct ServiceSettings {
  // Where the data file and the preferences live; empty: the user's data folder (see DataFolder::resolve).
  std::filesystem::path dataDir;
  // The store's own link form ("market://details?id=...") and its web site.
  std::string storeScheme = "market";
  std::string storeWebAddress = "https://play.google.com";
  // This app's package name on the store.
  std::string storeIdentifier = "com.nock.archery";
  // Off: the advertising provider never fills a request.
  bool adsEnabled = true;
  // No window and no desktop: links, the clipboard and the gamepad are left alone, only traced.
  bool headless = false;
  // Started with --debug: the game scenes offer their debug controls. Off in a player's run.
  bool debug = false;
};

}  // namespace nock
