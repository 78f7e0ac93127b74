/*
 * Finds the app's data folder and reads, replaces and tidies files in it. Both ways of replacing a
 * file end in replaceAt(): DataFolder::replace() calls it on the caller's thread, while LaterFile
 * hands its bytes to the background writer, which reaches it through run(). Failures travel as
 * text, empty meaning success, and DataFolder::replace() logs its own. New files carry a
 * recognisable suffix, by which removeLeftovers() finds those an interrupted run left behind.
 */
#include "platform/services/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/background_writer.h"
#include "engine/log.h"

namespace nock {

namespace {

// An unset or empty HOME falls back to the user database, and failing that to the current
// directory.
std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

// write() may take only part of the bytes: if it takes 4 of 10, the loop goes on with the other 6.
// A call interrupted by a signal is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// replace() writes beside the file under its name, this and six random characters.
constexpr std::string_view kNewSuffix = ".new-";

}  // namespace

// An explicit folder is used exactly as given, while the others get "nock" appended:
// XDG_DATA_HOME=/data gives /data/nock.
std::filesystem::path DataFolder::resolve(const std::filesystem::path& explicitDir) {
  if (!explicitDir.empty()) return explicitDir;
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "nock";
  return homeFolder() / ".local" / "share" / "nock";
}

bool DataFolder::exists() const {
  std::error_code ec;
  return std::filesystem::is_directory(root_, ec);
}

bool DataFolder::exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::exists(file(name), ec);
}

bool DataFolder::create() const {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  // create_directories() also returns false when the folder was already there, so the error code
  // and a second look decide instead.
  if (ec || !exists()) {
    logLine("Could not create the data folder " + root_.string() + ": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  return true;
}

std::ifstream DataFolder::openForRead(std::string_view name) const {
  return std::ifstream(file(name), std::ios::binary);
}

std::ofstream DataFolder::openForWrite(std::string_view name) const {
  return std::ofstream(file(name), std::ios::binary | std::ios::trunc);
}

// Missing and a failed open leave `bytes` as they were; a read that fails midway leaves the part
// read so far.
DataFolder::ReadStatus DataFolder::read(std::string_view name, std::string& bytes, std::string& error) const {
  const std::filesystem::path path = file(name);
  std::error_code ec;
  // Looks at the link itself, not its target, so a dangling link counts as Failed rather than
  // Missing.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return ReadStatus::Missing;
  std::ifstream in = openForRead(name);
  if (!in) {
    error = std::string("it cannot be opened: ") + std::strerror(errno);
    return ReadStatus::Failed;
  }
  // Read through the stream, not its buffer: a read error (the path is a folder, a bad disk) then sets the
  // stream's state instead of throwing.
  bytes.clear();
  // The last short read fails but still reports its count: 10000 bytes arrive as 4096, 4096 and
  // 1808, then a count of 0 ends the loop.
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
  // Reaching the end sets only eof and fail; bad means a real read error.
  if (in.bad()) {
    error = "reading it failed";
    return ReadStatus::Failed;
  }
  return ReadStatus::Ok;
}

bool DataFolder::replace(std::string_view name, std::string_view bytes) const {
  const std::string failure = replaceFile(root_, name, bytes);
  if (failure.empty()) return true;
  logLine(failure);
  return false;
}

void DataFolder::LaterFile::replace(std::string_view bytes) {
  {
    // Held just for the copy, so a caller does not wait while run() is writing to the disk.
    std::lock_guard lock(mutex_);
    next_.assign(bytes);
  }
  BackgroundWriter::shared().post(*this);
}

std::string DataFolder::LaterFile::run() {
  {
    std::lock_guard lock(mutex_);
    // After the swap writing_ belongs to the writer alone and can be written without the lock,
    // while next_ takes newer bytes.
    next_.swap(writing_);
  }
  // mkstemp overwrites the X's with the name it chose, so each run starts from a fresh template.
  temp_.assign(tempTemplate_);
  return replaceAt(root_.c_str(), target_, temp_, writing_);
}

bool DataFolder::flush() { return BackgroundWriter::shared().flush(); }

std::string DataFolder::replaceFile(const std::filesystem::path& root, std::string_view name, std::string_view bytes) {
  const std::string target = (root / name).string();
  std::string temp = tempTemplate(target);
  return replaceAt(root.c_str(), target, temp, bytes);
}

std::string DataFolder::tempTemplate(const std::string& target) { return target + std::string(kNewSuffix) + "XXXXXX"; }

std::string DataFolder::replaceAt(const char* root, const std::string& target, std::string& temp, std::string_view bytes) {
  // Reads errno when called, so cleanup that may change errno has to save and restore it first.
  auto fail = [&](const char* step) {
    return "Could not save " + target + " (" + step + "): " + std::strerror(errno);
  };
  // The new file sits in the target's own folder because rename() cannot cross file systems.
  int fd = mkstemp(temp.data());
  if (fd < 0) return fail("create");
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = err;
    return fail("write");
  }
  // A delayed write error can surface here, so the close is checked before the rename.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    errno = err;
    return fail("write");
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    errno = err;
    return fail("rename");
  }
  // The rename itself is only durable once the folder's entry is on the disk.
  if (int dir = ::open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

// For "save" the prefix "save.new-" has 9 characters, so only 15-character names such as
// "save.new-Ab12Cd" match. A file that cannot be removed is not counted, and the scan goes on.
int DataFolder::removeLeftovers(std::string_view name) const {
  const std::string prefix = std::string(name) + std::string(kNewSuffix);
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // Only the names mkstemp makes: the prefix and exactly six characters.
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
    if (!it->is_regular_file(ec)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace nock
