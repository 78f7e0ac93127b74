#include "platform/prefs/player_prefs.h"

namespace nock {

namespace {
std::unique_ptr<PreferenceStore>& current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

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
