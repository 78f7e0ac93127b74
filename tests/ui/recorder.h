/*
 * Each operation appends its own name and argument to one public list, so a test can invoke
 * operations by name through the method table and then check what arrived and in which order.
 * Nothing here empties the list, so earlier calls stay in it.
 */
#pragma once
// A game component with registered operations that records every call and its argument.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/method_table.h"

namespace nock::test {

class Recorder : public Behaviour<Recorder> {
 public:
  struct Call {
    // The operation's name as registered in methods(); the two spellings must be kept the same by
    // hand.
    std::string op;
    Arg arg;
  };
  std::vector<Call> calls;

  void Select_Level(int level) { calls.push_back({"Select_Level", level}); }
  void UpdateSensivitySlider() { calls.push_back({"UpdateSensivitySlider", {}}); }
  void SetVolume(float v) { calls.push_back({"SetVolume", v}); }
  void SetFlag(int i) { calls.push_back({"SetFlag", i}); }
  void SetMuted(bool on) { calls.push_back({"SetMuted", on}); }
  void NameChanged(std::string s) { calls.push_back({"NameChanged", std::move(s)}); }
  void NameDone(std::string s) { calls.push_back({"NameDone", std::move(s)}); }

  const MethodTable& methods() const override {
    // Built on the first call and shared by all instances, so the returned reference stays valid
    // after a recorder is gone.
    static const MethodTable t = MethodTable()
                                     .add("Select_Level", &Recorder::Select_Level)
                                     .add("UpdateSensivitySlider", &Recorder::UpdateSensivitySlider)
                                     .add("SetVolume", &Recorder::SetVolume)
                                     .add("SetFlag", &Recorder::SetFlag)
                                     .add("SetMuted", &Recorder::SetMuted)
                                     .add("NameChanged", &Recorder::NameChanged)
                                     .add("NameDone", &Recorder::NameDone);
    return t;
  }
};

}  // namespace nock::test
