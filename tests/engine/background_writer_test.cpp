// The background writer: jobs run one at a time in the order queued, a keyed job takes over a queued one of
// its key, failures are logged on the game's thread (at a flush or at the end of a frame), and a scene ends
// only once what it queued is done.
#include "engine/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "trace_log.h"

namespace nock {
namespace {

// Holds the writer inside a job until released, so that the jobs queued meanwhile wait their turn.
class Gate {
 public:
  explicit Gate(BackgroundWriter& w, std::string key = {}) {
    w.post(std::move(key), [this] {
      entered_.set_value();
      open_.get_future().wait();
      return std::string();
    });
    entered_.get_future().wait();
  }
  void open() { open_.set_value(); }

 private:
  std::promise<void> entered_, open_;
};

struct WriterTest : ::testing::Test {
  BackgroundWriter& writer = BackgroundWriter::shared();
  std::vector<std::string> ran;  // touched by the writer only, read after a flush
  BackgroundWriter::Job note(std::string what) {
    return [this, what] {
      ran.push_back(what);
      return std::string();
    };
  }
};

TEST_F(WriterTest, JobsRunInTheOrderTheyWereQueued) {
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    expected.push_back(std::to_string(i));
    writer.post({}, note(expected.back()));
  }
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(ran, expected);
}

TEST_F(WriterTest, AKeyedJobTakesThePlaceOfAQueuedOneOfItsKey) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> queued;  // key, what the job notes
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the newest save of a file wins", {{"data", "d1"}, {"data", "d2"}, {"data", "d3"}}, {"d3"}},
      {"the newest bytes are written where the first save was queued",
       {{"data", "d1"}, {"", "pref1"}, {"data", "d2"}, {"", "pref2"}},
       {"d2", "pref1", "pref2"}},
      {"other keys keep their own newest", {{"a", "a1"}, {"b", "b1"}, {"a", "a2"}, {"b", "b2"}}, {"a2", "b2"}},
      {"unkeyed jobs never supersede", {{"", "x"}, {"", "x"}}, {"x", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    const uint64_t before = writer.finished();
    Gate gate(writer);
    for (const auto& [key, what] : c.queued) writer.post(key, note(what));
    gate.open();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(ran, c.expected);
    EXPECT_EQ(writer.finished() - before, c.queued.size() + 1) << "a superseded job counts as done";
  }
}

TEST_F(WriterTest, AJobAlreadyRunningIsNotSuperseded) {
  Gate gate(writer, "data");
  writer.post("data", note("second"));
  gate.open();
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

// A task notes what it holds when it runs; what it holds is set by the test between posts.
struct NotingTask final : BackgroundWriter::Task {
  std::vector<std::string>* ran = nullptr;
  std::string holds;
  std::promise<void>* entered = nullptr;  // when set, the run waits on `open` after saying it began
  std::shared_future<void> open;
  std::string run() override {
    if (entered) {
      entered->set_value();
      entered = nullptr;
      open.wait();
    }
    ran->push_back(holds);
    return std::string();
  }
};

// Tasks keep their place among the jobs; one posted again while it waits runs once, with what it holds by
// then; one posted while it runs runs again after.
TEST_F(WriterTest, ATaskRunsInItsTurnOnceForEveryPostThatFoundItNotWaiting) {
  NotingTask task;
  task.ran = &ran;
  {
    const uint64_t before = writer.finished();
    Gate gate(writer);
    writer.post({}, note("job1"));
    task.holds = "t1";
    writer.post(task);
    writer.post({}, note("job2"));
    task.holds = "t2";
    writer.post(task);  // still waiting: it stays where it is
    writer.post({}, note("job3"));
    gate.open();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(ran, (std::vector<std::string>{"job1", "t2", "job2", "job3"}));
    EXPECT_EQ(writer.finished() - before, 6u) << "a post that found the task waiting counts as done with it";
  }
  ran.clear();
  std::promise<void> entered, open;
  task.entered = &entered;
  task.open = open.get_future().share();
  task.holds = "first";
  writer.post(task);
  entered.get_future().wait();
  task.holds = "second";  // the run has begun: this post queues it again
  writer.post(task);
  open.set_value();
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"}));
}

// More waiting than the queue had room for: every one of them still runs, in order.
TEST_F(WriterTest, TheQueueGrowsPastItsRoomAndKeepsTheOrder) {
  std::vector<NotingTask> tasks(100);
  std::vector<std::string> expected;
  Gate gate(writer);
  for (size_t i = 0; i < tasks.size(); ++i) {
    tasks[i].ran = &ran;
    tasks[i].holds = "task" + std::to_string(i);
    writer.post(tasks[i]);
    writer.post({}, note("job" + std::to_string(i)));
    expected.push_back(tasks[i].holds);
    expected.push_back("job" + std::to_string(i));
  }
  gate.open();
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(ran, expected);
}

TEST_F(WriterTest, FailuresAreLoggedByTheFlushOnTheGamesThread) {
  Engine engine;
  test::TraceLog trace(engine);
  writer.post({}, [] { return std::string("Could not save x (write): No space left on device"); });
  writer.post({}, note("after"));
  writer.post({}, [] { return std::string("Could not save y (rename): Permission denied"); });
  EXPECT_FALSE(writer.flush());
  const auto logs = trace.lines("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("Could not save x"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("Could not save y"), std::string::npos) << logs[1];
  EXPECT_EQ(ran, std::vector<std::string>{"after"}) << "a failure does not stop the queue";
  EXPECT_TRUE(writer.flush()) << "a failure is reported once";
  EXPECT_EQ(trace.lines("log").size(), 2u);
}

TEST_F(WriterTest, AFailureWithoutAFlushIsLoggedAtTheEndOfAFrame) {
  Engine engine;
  test::TraceLog trace(engine);
  const uint64_t target = writer.finished() + 1;
  writer.post({}, [] { return std::string("Could not save z (create): Read-only file system"); });
  while (writer.finished() < target) std::this_thread::yield();
  EXPECT_TRUE(trace.lines("log").empty()) << "never logged from the writer's thread";
  engine.frame(0.02);
  ASSERT_EQ(trace.lines("log").size(), 1u);
  EXPECT_NE(trace.lines("log")[0].find("Could not save z"), std::string::npos);
}

TEST_F(WriterTest, ASceneEndsOnlyOnceWhatItQueuedIsWritten) {
  Engine engine;
  std::atomic<bool> written{false};
  engine.registerScene("A", [] {});
  engine.registerScene("B", [] {});
  ASSERT_TRUE(engine.loadSceneNow("A"));
  writer.post({}, [&written] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    written = true;
    return std::string();
  });
  ASSERT_TRUE(engine.loadSceneNow("B"));
  EXPECT_TRUE(written);
}

}  // namespace
}  // namespace nock
