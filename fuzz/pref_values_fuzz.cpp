// The preference store against any keys and values: what is written reads back as written, the database
// takes every write, every trace line it makes is valid JSON, and nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "json_check.h"
#include "platform/prefs/preference_store.h"

namespace {

// The input is cut into commands: an operation byte, a key length byte, the key, then the value bytes.
struct Input {
  const uint8_t* p;
  size_t left;
  uint8_t byte() {
    if (!left) return 0;
    --left;
    return *p++;
  }
  std::string take(size_t n) {
    n = std::min(n, left);
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    left -= n;
    return s;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static nock::Engine engine;
  static const int listener = engine.trace().addListener(
      [](std::string_view, std::string_view, std::string_view l) {
        if (!nock::test::JsonCheck::valid(l)) std::abort();
      });
  (void)listener;
  static std::unique_ptr<nock::PreferenceStore> store = nock::PreferenceStore::openInMemory();
  store->deleteAll();
  Input in{data, size};
  while (in.left) {
    const uint8_t op = in.byte();
    const std::string key = in.take(in.byte());
    switch (op % 4) {
      case 0: {
        int v = 0;
        const std::string raw = in.take(sizeof v);
        std::memcpy(&v, raw.data(), raw.size());
        store->setInt(key, v);
        if (store->getInt(key) != v) std::abort();
        break;
      }
      case 1: {
        float v = 0;
        const std::string raw = in.take(sizeof v);
        std::memcpy(&v, raw.data(), raw.size());
        store->setFloat(key, v);
        const float back = store->getFloat(key);
        if (std::isfinite(v) && back != v) std::abort();
        if (!std::isfinite(back)) std::abort();
        break;
      }
      case 2: {
        const std::string v = in.take(in.byte());
        store->setString(key, v);
        if (store->getString(key) != v) std::abort();
        break;
      }
      default:
        // Reads of every type, whatever the key holds.
        store->getInt(key);
        store->getFloat(key);
        store->getString(key);
        store->hasKey(key);
        break;
    }
  }
  // The database took every write the memory did.
  if (!store->flush()) std::abort();
  return 0;
}
