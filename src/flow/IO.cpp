#include "flow/IO.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/DataFileRecord.h"
#include "platform/services/app_services.h"

namespace nock {

Weak<IO> IO::data;

std::filesystem::path IO::FilePath() { return AppServices::dataFolder().file(kFileName); }

void IO::awake() {
  // What a save killed before its rename left beside the file goes before this run saves anything.
  if (!data) AppServices::dataFolder().removeLeftovers(kFileName);
  // Every copy loads, also one that is about to go: a scene may carry its own IO.
  Load();
  if (data) {
    if (data.get() != this) gameObject().destroy();
    return;
  }
  data = this;
  gameObject().dontDestroyOnLoad();
  // Changes made without a save (the volumes, the best distance) reach the file when the game ends. The
  // engine keeps the handler for the whole run, so it holds this instance only weakly.
  Engine::current().onQuit([self = Weak<IO>(this)] {
    if (!self) return;
    self->Save();
    self->Flush();
  });
}

IO::LaterSave::~LaterSave() {
  if (file) DataFolder::flush();
}

void IO::LaterSave::make() {
  file = std::make_unique<DataFolder::LaterFile>(AppServices::dataFolder(), kFileName);
  path = FilePath().string();
  bytes.reserve(1024);  // the encoded values fit in far less
}

void IO::Load() {
  // What was saved is what is read.
  DataFolder::flush();
  // Nothing is queued now: the save can be made for the folder of now.
  if (!later_.file || later_.path != FilePath().string()) later_.make();
  DataFile v;
  std::string error;
  switch (readFile(v, error)) {
    case ReadStatus::Ok:
      assign(withinRange(v));
      return;
    case ReadStatus::Missing:
      Clear();
      return;
    case ReadStatus::Failed:
      logLine(error);
      Clear();
      return;
  }
}

void IO::Save() {
  if (!later_.file) later_.make();  // an IO that has not loaded yet
  encodeDataFile(values(), later_.bytes);
  later_.file->replace(later_.bytes);
  TraceEvent(Engine::current().trace(), "save").field("file", later_.path);
}

bool IO::Flush() { return DataFolder::flush(); }

void IO::Clear() {
  const DataFile defaults;
  assign(defaults);
  // A queued save must not land over the defaults after they are written.
  DataFolder::flush();
  // A failed write has said why already; the defaults stay in memory.
  if (!writeFile(defaults)) return;
  DataFile v;
  std::string error;
  // The file was just written: reading it back must not start another reset, or a disk that swallows
  // writes would loop forever.
  switch (readFile(v, error)) {
    case ReadStatus::Ok:
      assign(v);
      return;
    case ReadStatus::Missing:
      logLine("The data file " + FilePath().string() + " is gone right after it was written");
      return;
    case ReadStatus::Failed:
      logLine(error);
      return;
  }
}

IO::DataFile IO::withinRange(const DataFile& v) {
  const DataFile defaults;
  DataFile out = v;
  std::string replaced;
  auto text = [](auto x) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
  };
  auto keep = [&](auto& field, auto fallback, bool ok, const char* name) {
    if (ok) return;
    replaced += (replaced.empty() ? "" : ", ") + std::string(name) + " " + text(field);
    field = fallback;
  };
  auto inRange = [](float x, float lo, float hi) { return std::isfinite(x) && x >= lo && x <= hi; };
  keep(out.sensivity, defaults.sensivity, inRange(v.sensivity, kSensivityMin, kSensivityMax), "sensivity");
  keep(out.music_volume, defaults.music_volume, inRange(v.music_volume, 0.f, 1.f), "music_volume");
  keep(out.sound_volume, defaults.sound_volume, inRange(v.sound_volume, 0.f, 1.f), "sound_volume");
  keep(out.bs_arcade, defaults.bs_arcade, v.bs_arcade >= 0, "bs_arcade");
  keep(out.bs_time, defaults.bs_time, v.bs_time >= 0, "bs_time");
  keep(out.bs_distance, defaults.bs_distance, std::isfinite(v.bs_distance) && v.bs_distance >= 0, "bs_distance");
  if (!replaced.empty())
    logLine("The data file " + FilePath().string() + " holds values out of range (" + replaced +
            "); they are replaced by their defaults");
  return out;
}

IO::DataFile IO::values() const {
  return {sensivity, music_volume, sound_volume, bs_arcade, bs_time, bs_distance};
}

void IO::assign(const DataFile& v) {
  sensivity = v.sensivity;
  music_volume = v.music_volume;
  sound_volume = v.sound_volume;
  bs_arcade = v.bs_arcade;
  bs_time = v.bs_time;
  bs_distance = v.bs_distance;
}

IO::ReadStatus IO::readFile(DataFile& out, std::string& error) {
  std::string bytes;
  switch (AppServices::dataFolder().read(kFileName, bytes, error)) {
    case DataFolder::ReadStatus::Missing: return ReadStatus::Missing;
    case DataFolder::ReadStatus::Failed:
      error = "Could not read the data file " + FilePath().string() + ": " + error;
      return ReadStatus::Failed;
    case DataFolder::ReadStatus::Ok: break;
  }
  DataFileReadResult result = decodeDataFile(bytes);
  if (!result.ok()) {
    error = "Could not read the data file " + FilePath().string() + ": " + result.error;
    return ReadStatus::Failed;
  }
  out = result.values;
  return ReadStatus::Ok;
}

bool IO::writeFile(const DataFile& v) {
  // Written beside the old file and renamed over it, so a crash or a full disk never leaves a torn file.
  if (!AppServices::dataFolder().replace(kFileName, encodeDataFile(v))) return false;
  TraceEvent(Engine::current().trace(), "save").field("file", FilePath().string());
  return true;
}

}  // namespace nock
