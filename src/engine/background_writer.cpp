#include "engine/background_writer.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>

#include "engine/log.h"

namespace nock {

namespace {
std::atomic<BackgroundWriter*> gShared{nullptr};
std::atomic<bool> gFailed{false};  // failures wait to be logged
}  // namespace

BackgroundWriter& BackgroundWriter::shared() {
  static const bool hooked = [] {
    std::atexit([] {
      if (BackgroundWriter* w = gShared.load()) w->flush();
    });
    // A forked child has no writer thread: it starts its own at its first save and leaves the parent's
    // queue to the parent.
    pthread_atfork(nullptr, nullptr, [] {
      gShared = nullptr;
      gFailed = false;
    });
    return true;
  }();
  (void)hooked;
  // Only the game's thread asks for the writer, so making it needs no lock.
  BackgroundWriter* w = gShared.load();
  if (!w) {
    w = new BackgroundWriter();
    gShared = w;
  }
  return *w;
}

void BackgroundWriter::reportFailures() {
  if (!gFailed.load(std::memory_order_relaxed)) return;
  BackgroundWriter* w = gShared.load();
  if (!w) return;
  std::vector<std::string> failures;
  {
    std::lock_guard lock(w->mutex_);
    failures.swap(w->failures_);
    gFailed = false;
  }
  w->logFailures(std::move(failures));
}

bool BackgroundWriter::flushIfStarted() {
  BackgroundWriter* w = gShared.load();
  return !w || w->flush();
}

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) { thread_.detach(); }

void BackgroundWriter::post(std::string key, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!key.empty()) {
      for (Entry& queued : queue_) {
        if (queued.key != key) continue;
        queued.job = std::move(job);
        ++queued.covers;
        return;  // nothing new to wake the writer for
      }
    }
    queue_.push_back({std::move(key), std::move(job), 1});
  }
  wake_.notify_one();
}

bool BackgroundWriter::flush() {
  std::vector<std::string> failures;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    failures.swap(failures_);
    gFailed = false;
  }
  return logFailures(std::move(failures));
}

uint64_t BackgroundWriter::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

bool BackgroundWriter::logFailures(std::vector<std::string> failures) {
  for (const std::string& line : failures) logLine(line);
  return failures.empty();
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queue_.empty(); });
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string failure = entry.job();
    entry.job = nullptr;  // what the job holds goes before the flushers hear it is done
    lock.lock();
    busy_ = false;
    finished_ += entry.covers;
    if (!failure.empty()) {
      failures_.push_back(std::move(failure));
      gFailed = true;
    }
    idle_.notify_all();
  }
}

}  // namespace nock
