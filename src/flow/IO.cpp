#include "flow/IO.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/DataFileRecord.h"
#include "platform/services/app_services.h"

namespace nock {

Weak<IO> IO::data;

std::filesystem::path IO::FilePath() { return AppServices::dataFolder().file(kFileName); }

void IO::awake() {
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
    if (self) self->Save();
  });
}

void IO::Load() {
  DataFile v;
  std::string error;
  switch (readFile(v, error)) {
    case ReadStatus::Ok:
      assign(v);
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

bool IO::Save() { return writeFile(values()); }

void IO::Clear() {
  const DataFile defaults;
  assign(defaults);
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
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return ReadStatus::Missing;
  std::string bytes;
  {
    std::ifstream in = AppServices::dataFolder().openForRead(kFileName);
    if (!in) {
      error = "Could not open the data file " + path.string() + ": " + std::strerror(errno);
      return ReadStatus::Failed;
    }
    // Read through the stream, not its buffer: a read error (the path is a folder, a bad disk) then sets
    // the stream's state instead of throwing.
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
      error = "Could not read the data file " + path.string();
      return ReadStatus::Failed;
    }
  }
  DataFileReadResult result = decodeDataFile(bytes);
  if (!result.ok()) {
    error = "Could not read the data file " + path.string() + ": " + result.error;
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
