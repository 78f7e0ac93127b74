#pragma once
// The app's writable data folder: where the data file and the preferences are kept.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/background_writer.h"

namespace nock {

class DataFolder {
 public:
  // The folder given on the command line when there is one, else $XDG_DATA_HOME/nock, else
  // ~/.local/share/nock.
  static std::filesystem::path resolve(const std::filesystem::path& explicitDir);

  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& path() const { return root_; }
  std::filesystem::path file(std::string_view name) const { return root_ / name; }

  bool exists() const;
  bool exists(std::string_view name) const;
  // Makes the folder (and its parents); false with a log line saying why when it cannot.
  bool create() const;

  std::ifstream openForRead(std::string_view name) const;

  enum class ReadStatus { Ok, Missing, Failed };
  // The whole file's bytes. A file that is not there reads as Missing, quietly; one that cannot be opened
  // or read (a folder in its place, a bad disk) as Failed, with why in `error` ("it cannot be opened: ...").
  ReadStatus read(std::string_view name, std::string& bytes, std::string& error) const;
  // Truncates. For a file that must never be left half written, use replace().
  std::ofstream openForWrite(std::string_view name) const;

  // Writes the bytes to a new file beside the old one, flushes them to the disk and only then renames it
  // over the old one, so a crash or a full disk leaves either the old file or the new one, never a torn
  // one. False with a log line saying why when it could not; the old file is then untouched.
  bool replace(std::string_view name, std::string_view bytes) const;
  // A file of the folder replaced again and again by the background writer, so that the caller does not
  // wait for the disk: the same replace as replace(), the newest bytes winning over a replace of the file
  // queued before them that has not started. A failure is logged when the writer is flushed or reports.
  // Its buffers keep their room, so queueing a replace allocates nothing once they have grown to the
  // file's size. It must outlive its queued replaces (flush() first).
  class LaterFile final : public BackgroundWriter::Task {
   public:
    LaterFile(const DataFolder& folder, std::string_view name, size_t room = 1024)
        : root_(folder.path()), target_(folder.file(name).string()), tempTemplate_(tempTemplate(target_)) {
      next_.reserve(room);
      writing_.reserve(room);
      temp_.reserve(tempTemplate_.size());
    }
    void replace(std::string_view bytes);
    std::string run() override;

   private:
    std::filesystem::path root_;
    std::string target_, tempTemplate_;
    std::string temp_;  // on the writer: the new file's name
    std::mutex mutex_;
    std::string next_;     // the newest bytes queued
    std::string writing_;  // on the writer: the bytes it writes
  };
  // Waits until every replace queued so far is on the disk; false when any of them failed (each logged).
  static bool flush();
  // Removes the new files that a replace() of this name killed before its rename left beside it; the
  // number removed. Run at start, before anything of this run replaces the file.
  int removeLeftovers(std::string_view name) const;

 private:
  // The replace itself: empty when done, else the log line saying why not.
  static std::string replaceFile(const std::filesystem::path& root, std::string_view name, std::string_view bytes);
  // The name mkstemp makes the new file of `target` from.
  static std::string tempTemplate(const std::string& target);
  // The same, of the file `target` in the folder `root`, with `temp` holding the template on entry.
  static std::string replaceAt(const char* root, const std::string& target, std::string& temp, std::string_view bytes);

  std::filesystem::path root_;
};

}  // namespace nock
