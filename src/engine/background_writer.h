#pragma once
// The one thread that writes the game's files, so that a save never holds up a frame. Jobs run one at a
// time in the order they were queued. A job queued under a key takes the place of a queued job of the same
// key that has not started yet: the newest bytes of a file win, and they are written no later than the
// older ones would have been, so a file is never behind what was queued before it. A job says why it
// failed (a line for the log) or returns an empty string; the failures are logged on the thread that
// flushes or reports, never on the writer. In the browser, which has no threads, a job runs as it is
// queued (background_writer_web.cpp).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nock {

class BackgroundWriter {
 public:
  using Job = std::function<std::string()>;

  // A job made once and queued again and again: queuing it allocates nothing. Queued again while it waits
  // its turn, it stays where it is and runs once, with what it holds by then (as a keyed job is replaced);
  // queued while it runs, it runs again after. What it holds is its own to guard: run() is called on the
  // writer, and the writer touches nothing of it once run() has begun, so run() may hand it back for reuse.
  class Task {
   public:
    virtual ~Task() = default;
    // The failure, a line for the log, or an empty string.
    virtual std::string run() = 0;

   private:
    friend class BackgroundWriter;
    bool waiting_ = false;  // in the queue, not started
  };

  // The writer of the process, started at its first use. It is never torn down: what is still queued at
  // exit is written first (an exit handler flushes it).
  static BackgroundWriter& shared();
  // Logs the failures the shared writer has finished since the last report, if it was ever started.
  static void reportFailures();
  // flush() of the shared writer, if it was ever started; true when it was not.
  static bool flushIfStarted();

  // Queues a job; an empty key never replaces another job.
  void post(std::string key, Job job);
  // Queues a task (see Task); nothing is allocated unless more are waiting than ever before.
  void post(Task& task);
  // Waits until every job queued so far has run, then logs their failures. False when any failed.
  bool flush();
  // Jobs finished since the writer started (a job replaced before it ran counts as finished with the one
  // that replaced it).
  uint64_t finished() const;

 private:
  BackgroundWriter();
  void run();
  bool logFailures(std::vector<std::string> failures);

  struct Entry {
    std::string key;
    Job job;
    Task* task = nullptr;  // or a task instead of the job
    uint64_t covers = 0;   // queued jobs this one stands for, itself included
  };
  void push(Entry entry);
  Entry popFront();

  mutable std::mutex mutex_;
  std::condition_variable wake_;   // the writer: work queued
  std::condition_variable idle_;   // flushers: a job finished
  // The queue, a ring whose room is kept: it grows only when more wait than ever before.
  std::vector<Entry> ring_;
  size_t head_ = 0, count_ = 0;
  bool busy_ = false;
  uint64_t finished_ = 0;
  std::vector<std::string> failures_;
  std::thread thread_;
};

}  // namespace nock
