#include "platform/prefs/player_prefs.h"

#include <algorithm>

#include "engine/trace.h"

namespace nock {

namespace {
std::unique_ptr<PreferenceStore>& current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

std::string PlayerPrefs::getPlayerName() {
  std::string name = getString("PlayerName");
  size_t end = 0;
  for (size_t chars = 0; chars < kPlayerNameMaxChars && end < name.size(); ++chars)
    end += std::max<size_t>(1, utf8SequenceAt(name, end));  // a stray byte counts as one character
  name.resize(end);
  return name;
}

void PlayerPrefs::open(const std::filesystem::path& folder) {
  current().reset();  // the old connection lets go of its file before the new one opens
  current() = PreferenceStore::open(folder);
}

void PlayerPrefs::close() { current().reset(); }

PreferenceStore& PlayerPrefs::store() {
  auto& s = current();
  if (!s) s = PreferenceStore::openInMemory();
  return *s;
}

}  // namespace nock
