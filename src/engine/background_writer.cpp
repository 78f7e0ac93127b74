/*
 * Passes jobs to a detached thread through a ring guarded by mutex_. post() fills the ring and
 * signals wake_; run() takes the front entry, works with the lock released, then records the
 * outcome and signals idle_ for flush(). Failure lines gather in failures_ until they are swapped
 * out and logged outside the lock.
 */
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
  // A static initialiser, so the exit and fork handlers are registered once however often shared()
  // is called.
  static const bool hooked = [] {
    std::atexit([] {
      if (BackgroundWriter* w = gShared.load()) w->flush();
    });
    // A forked child has no writer thread: it starts its own at its first save and leaves the parent's
    // queue to the parent.
    pthread_atfork(nullptr, nullptr, [] {
      // Only the pointer is dropped: the copied writer's mutex may have been locked at the fork,
      // with no thread left to unlock it.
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
  // Spares the lock when nothing failed. Relaxed order is enough, as the list itself is read under
  // the mutex.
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

// Members are built in declaration order, so thread_, declared last, starts run() once the others
// exist.
BackgroundWriter::BackgroundWriter() : ring_(16), thread_([this] { run(); }) { thread_.detach(); }

void BackgroundWriter::push(Entry entry) {
  if (count_ == ring_.size()) {
    std::vector<Entry> grown(ring_.size() * 2);
    // Unwraps the ring so the oldest entry lands in slot 0: with 16 slots and head_ at 14, entry 3
    // moves from slot 1 to slot 3.
    for (size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
    ring_.swap(grown);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = std::move(entry);
  ++count_;
}

BackgroundWriter::Entry BackgroundWriter::popFront() {
  Entry entry = std::move(ring_[head_]);
  // A moved-from std::function has an unspecified state, so it is emptied to release what it
  // captured.
  ring_[head_].job = nullptr;
  ring_[head_].task = nullptr;
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return entry;
}

void BackgroundWriter::post(std::string key, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!key.empty()) {
      for (size_t i = 0; i < count_; ++i) {
        Entry& queued = ring_[(head_ + i) % ring_.size()];
        if (queued.task || queued.key != key) continue;
        queued.job = std::move(job);
        ++queued.covers;
        return;  // nothing new to wake the writer for
      }
    }
    push({std::move(key), std::move(job), nullptr, 1});
  }
  wake_.notify_one();
}

void BackgroundWriter::post(Task& task) {
  {
    std::lock_guard lock(mutex_);
    if (task.waiting_) {
      for (size_t i = 0; i < count_; ++i)
        if (Entry& queued = ring_[(head_ + i) % ring_.size()]; queued.task == &task) ++queued.covers;
      return;
    }
    task.waiting_ = true;
    Entry entry;
    entry.task = &task;
    entry.covers = 1;
    push(std::move(entry));
  }
  wake_.notify_one();
}

bool BackgroundWriter::flush() {
  std::vector<std::string> failures;
  {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job has left it while still running, which busy_
    // shows.
    idle_.wait(lock, [this] { return count_ == 0 && !busy_; });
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
    wake_.wait(lock, [this] { return count_ > 0; });
    Entry entry = popFront();
    // Cleared under the lock before the task runs, so a post during the run queues it again.
    if (entry.task) entry.task->waiting_ = false;
    busy_ = true;
    lock.unlock();
    std::string failure = entry.task ? entry.task->run() : entry.job();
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
