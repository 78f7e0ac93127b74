#pragma once
// How game code reaches the preference store: one store for the whole run, opened by the app at start-up
// in the data folder. Until the app opens one, the entries live in memory, so components and their tests
// work without a data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace nock {

class PlayerPrefs {
 public:
  static int getInt(std::string_view key) { return store().getInt(key); }
  static float getFloat(std::string_view key) { return store().getFloat(key); }
  static std::string getString(std::string_view key) { return store().getString(key); }
  static bool hasKey(std::string_view key) { return store().hasKey(key); }
  // The player's name as the game shows it: the "PlayerName" entry cut after the characters the name field
  // lets a player type, so a huge name from a damaged or edited store is never laid out in full.
  static constexpr size_t kPlayerNameMaxChars = 24;
  static std::string getPlayerName();
  static void setInt(std::string_view key, int value) { store().setInt(key, value); }
  static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
  static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
  static void deleteAll() { store().deleteAll(); }

  // Replaces the run's store with the one in this data folder.
  static void open(const std::filesystem::path& folder);
  // Drops the run's store (closing its database); the next use starts an empty one in memory.
  static void close();
  static PreferenceStore& store();
};

}  // namespace nock
