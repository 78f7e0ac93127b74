#pragma once
// The saved settings and best results: kept in memory for every other component, loaded from the data
// file on creation, written on request and when the application quits. A missing or unreadable file is
// replaced with the first-run values. One instance serves the whole run and survives scene loads.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/weak.h"
#include "flow/DataFile.h"
#include "platform/services/data_folder.h"

namespace nock {

class IO : public Behaviour<IO> {
 public:
  using DataFile = nock::DataFile;
  static constexpr std::string_view kFileName = "gameData.dat";

  // The instance that serves the run; empty until the first IO is created.
  static Weak<IO> data;

  // The aiming sensitivity the sliders offer; a stored one outside it is replaced by the default.
  static constexpr float kSensivityMin = 0.5f;
  static constexpr float kSensivityMax = 2.f;

  float sensivity = 1;
  float music_volume = 1;
  float sound_volume = 1;
  int bs_arcade = 0;
  int bs_time = 0;
  float bs_distance = 0;

  // Fills the fields from the file; a missing file silently, an unreadable one with a log line saying why,
  // is replaced with the defaults. A value no setting can hold (not a number, a volume past 1, a negative
  // record) is replaced by its default, with one log line naming them.
  void Load();
  // Queues the current values to replace the file on the background writer, so the frame does not wait
  // for the disk; the old file stays whole until the new one is complete. A newer save queued before this
  // one is written supersedes it. A failed write is logged when the writer is flushed or reports; the
  // values in memory are kept either way.
  void Save();
  // Waits until every save so far is on the disk (done at quit and when a scene ends); false when one of
  // them could not be written.
  bool Flush();
  // Writes the defaults (after the queued saves) and loads them back. The defaults hold in memory even when the file cannot be
  // written or read back, so the game plays on and the next save tries again.
  void Clear();

  // The data folder's path followed by the file name.
  static std::filesystem::path FilePath();

 protected:
  void awake() override;

 private:
  // The file's replace on the background writer, made by Load for the data folder of the time, the path
  // its save line names and the encoded values, kept from one save to the next. A copy of the component
  // makes its own.
  struct LaterSave {
    std::unique_ptr<DataFolder::LaterFile> file;
    std::string path;
    std::string bytes;
    LaterSave() = default;
    LaterSave(const LaterSave&) {}
    LaterSave& operator=(const LaterSave&) = delete;
    // Nothing queued may be left pointing at it.
    ~LaterSave();
    void make();
  };
  LaterSave later_;

  DataFile values() const;
  void assign(const DataFile& v);
  static DataFile withinRange(const DataFile& v);
  // The file's values, or why they could not be read; a missing file reads as "missing".
  enum class ReadStatus { Ok, Missing, Failed };
  static ReadStatus readFile(DataFile& out, std::string& error);
  static bool writeFile(const DataFile& v);
};

}  // namespace nock
