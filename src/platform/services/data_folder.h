#pragma once
// The app's writable data folder: where the data file and the preferences are kept.
#include <filesystem>
#include <fstream>
#include <string_view>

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
  // Truncates. For a file that must never be left half written, use replace().
  std::ofstream openForWrite(std::string_view name) const;

  // Writes the bytes to a new file beside the old one, flushes them to the disk and only then renames it
  // over the old one, so a crash or a full disk leaves either the old file or the new one, never a torn
  // one. False with a log line saying why when it could not; the old file is then untouched.
  bool replace(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path root_;
};

}  // namespace nock
