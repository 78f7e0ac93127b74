// The browser has no threads to write on: a job runs as it is queued, on the game's thread, and the page's
// storage takes the written file at once. Failures are logged when the frame reports them, as they are on
// the desktop.
#include "engine/background_writer.h"

#include "engine/log.h"

namespace nock {

namespace {
BackgroundWriter* gShared = nullptr;
}  // namespace

BackgroundWriter& BackgroundWriter::shared() {
  if (!gShared) gShared = new BackgroundWriter();
  return *gShared;
}

void BackgroundWriter::reportFailures() {
  if (gShared && !gShared->failures_.empty()) gShared->flush();
}

bool BackgroundWriter::flushIfStarted() { return !gShared || gShared->flush(); }

BackgroundWriter::BackgroundWriter() = default;

void BackgroundWriter::post(std::string, Job job) {
  busy_ = true;
  std::string failure = job();
  busy_ = false;
  ++finished_;
  if (!failure.empty()) failures_.push_back(std::move(failure));
}

void BackgroundWriter::post(Task& task) {
  busy_ = true;
  std::string failure = task.run();
  busy_ = false;
  ++finished_;
  if (!failure.empty()) failures_.push_back(std::move(failure));
}

bool BackgroundWriter::flush() {
  std::vector<std::string> failures;
  failures.swap(failures_);
  return logFailures(std::move(failures));
}

uint64_t BackgroundWriter::finished() const { return finished_; }

bool BackgroundWriter::logFailures(std::vector<std::string> failures) {
  for (const std::string& line : failures) logLine(line);
  return failures.empty();
}

void BackgroundWriter::run() {}

}  // namespace nock
