/*
 * Turns the calls the engine makes on a component into text lines such as menu.awake, so that a
 * test can compare their exact order across several components sharing one Journal. Calling take
 * hands the lines over and leaves the journal empty, which separates one phase of a test from the
 * next. With quietFrames left true, start and the per-frame calls write nothing, but the three
 * counters still grow.
 */
#pragma once
// A component that writes what the engine calls on it into a shared journal.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace nock::test {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class Recorder : public Behaviour<Recorder> {
 public:
  // Keeps the journal's address, not a copy: the journal must outlive the component, whose
  // onDisable and onDestroy still write to it.
  Recorder(Journal& j, std::string id, bool quietFrames = true) : journal_(&j), id_(std::move(id)), quiet_(quietFrames) {}
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable()
                                     .add("Ping", &Recorder::Ping)
                                     .add("Count", &Recorder::Count);
    return t;
  }
  void Ping() { journal_->add(id_, "Ping"); }
  void Count(int n) { journal_->lines.push_back(id_ + ".Count(" + std::to_string(n) + ")"); }

 protected:
  void awake() override { journal_->add(id_, "awake"); }
  void onEnable() override { journal_->add(id_, "onEnable"); }
  void start() override {
    if (!quiet_) journal_->add(id_, "start");
  }
  void update() override {
    ++updates;
    if (!quiet_) journal_->add(id_, "update");
  }
  void lateUpdate() override {
    ++lateUpdates;
    if (!quiet_) journal_->add(id_, "lateUpdate");
  }
  void fixedUpdate() override {
    ++fixedUpdates;
    if (!quiet_) journal_->add(id_, "fixedUpdate");
  }
  void onDisable() override { journal_->add(id_, "onDisable"); }
  void onDestroy() override { journal_->add(id_, "onDestroy"); }

 private:
  Journal* journal_;
  std::string id_;
  bool quiet_;  // only the lifecycle edges, not every frame
};

}  // namespace nock::test
