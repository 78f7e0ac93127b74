/*
 * Runs a script against the game, a line at a time, ahead of each frame. load has parse check the
 * whole text first, so a malformed built-in command stops the script before any line has acted,
 * and the start functions can convert numbers without checking again. beforeFrame carries out
 * lines until one leaves a task that needs frames to pass, then advances that task once per frame
 * until it is done. Errors on the way, in parsing or in running, end in error_, an error event in
 * the trace and finished_ set.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

namespace {

// The whole string must be a finite number: "1.5" passes, while "1.5s", "inf", "nan" and an empty
// string do not. Ruling out nan matters to parse, whose range checks would let it through, as
// every comparison with nan is false.
bool toFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto res = std::from_chars(s.data(), end, out);
  return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

// "12" passes; "12.5", an empty string and a number too large for int do not.
bool toInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto res = std::from_chars(s.data(), end, out);
  return res.ec == std::errc() && res.ptr == end;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A screenshot name becomes a file name in the shots folder: keep it a plain name.
bool plainFileName(const std::string& s) {
  // Refusing a leading dot turns away "." and ".."; the loop below turns away path separators and
  // spaces. "shot-1.png" passes.
  if (s.empty() || s[0] == '.') return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// The text after its first `count` words, without the spaces that lead it.
std::string afterWords(const std::string& text, int count) {
  // Spaces inside the remainder are kept: "Name string two  words" with count 2 gives "two
  // words". With too few words, at stops at the end and the result is empty.
  size_t at = 0;
  auto skipSpace = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  for (int w = 0; w < count; ++w) {
    skipSpace();
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  skipSpace();
  return text.substr(at);
}

// What GameObject::find returns comes first; otherwise the engine's whole list is searched by
// name, leaving out templates and objects about to be destroyed. Only probe looks this far, click
// does not.
GameObject* findAny(Engine& engine, const std::string& name) {
  if (GameObject* o = GameObject::find(name)) return o;
  for (const auto& o : engine.objects())
    if (!o->isTemplate() && !o->destroyPending() && o->name() == name) return o.get();
  return nullptr;
}

// Frames pass until the given real seconds have gone by.
class WaitTask : public ScriptTask {
 public:
  WaitTask(const ScriptHost& host, double seconds) : host_(host), left_(seconds) {}
  bool advance(std::string&) override {
    // The small margin absorbs the rounding of repeated subtraction, which could otherwise cost an
    // extra frame. A wait of 0.5 s at 1/60 s a frame lets 30 frames run.
    if (left_ <= 1e-9) return true;
    left_ -= host_.frameSeconds();
    return false;
  }

 private:
  const ScriptHost& host_;
  double left_;
};

class FramesTask : public ScriptTask {
 public:
  explicit FramesTask(int n) : left_(n) {}
  // The count is tested before it drops: for 2 the calls see 2, 1 and 0, and the third is done, so
  // exactly two frames run. For 0 the first call is done and no frame passes.
  bool advance(std::string&) override { return left_-- <= 0; }

 private:
  int left_;
};

// Press on the control's centre, hold one frame, release: a player's tap.
class ClickTask : public ScriptTask {
 public:
  ClickTask(ScriptHost& host, glm::vec2 at) : host_(host), at_(at) {}
  bool advance(std::string&) override {
    // The false return lets one frame run with the pointer down. The second call releases and is
    // done, so the next script line acts ahead of the same frame as the release.
    if (step_++ == 0) {
      host_.pointerMove(at_);
      host_.pointerDown(at_);
      return false;
    }
    host_.pointerUp();
    return true;
  }

 private:
  ScriptHost& host_;
  glm::vec2 at_;
  int step_ = 0;
};

// Key down for one frame, then up: a tap.
class KeyTapTask : public ScriptTask {
 public:
  KeyTapTask(ScriptHost& host, std::string key) : host_(host), key_(std::move(key)) {}
  bool advance(std::string& error) override {
    if (step_++ == 0) {
      if (!host_.keyDown(key_)) {
        // Returning true here does not count as success: beforeFrame looks at error before it
        // looks at the result.
        error = "unknown key \"" + key_ + "\"";
        return true;
      }
      return false;
    }
    host_.keyUp(key_);
    return true;
  }

 private:
  ScriptHost& host_;
  std::string key_;
  int step_ = 0;
};

// A pad's button down for one frame, then up.
class PadTapTask : public ScriptTask {
 public:
  PadTapTask(ScriptHost& host, std::string button) : host_(host), button_(std::move(button)) {}
  bool advance(std::string& error) override {
    // step_ is 0 on the first call, which presses and returns false, and 1 on the second, which
    // releases and returns true.
    if (!host_.padButton(button_, step_ == 0)) {
      error = "unknown pad button \"" + button_ + "\"";
      return true;
    }
    return step_++ > 0;
  }

 private:
  ScriptHost& host_;
  std::string button_;
  int step_ = 0;
};

// Waits for a trace event of the given kind and, if a value is given, with exactly that primary
// value. It listens from its construction on, so an event traced by an earlier script line is not
// noticed.
class UntilTask : public ScriptTask {
 public:
  UntilTask(Engine& engine, const ScriptHost& host, std::string ev, std::string value, double timeout)
      : engine_(engine), host_(host), ev_(std::move(ev)), value_(std::move(value)), left_(timeout) {
    // The listener keeps this pointer, so the task must stay at one address and remove the
    // listener when it is destroyed.
    id_ = engine_.trace().addListener([this](std::string_view kind, std::string_view primary, std::string_view line) {
      if (kind != ev_ || (!value_.empty() && primary != value_)) return;
      // Waiting for an object to become active means waiting for it to be shown, not hidden.
      if (kind == "active" && line.find("\"on\":true") == std::string_view::npos) return;
      seen_ = true;
    });
  }
  ~UntilTask() override { engine_.trace().removeListener(id_); }
  bool advance(std::string& error) override {
    // Looked at before the time left, so an event in the very last frame still counts. With a
    // timeout of 0 the first call already fails.
    if (seen_) return true;
    if (left_ <= 1e-9) {
      error = "timed out waiting for " + ev_ + (value_.empty() ? "" : " " + value_);
      return true;
    }
    left_ -= host_.frameSeconds();
    return false;
  }

 private:
  Engine& engine_;
  const ScriptHost& host_;
  std::string ev_, value_;
  double left_;
  int id_ = 0;
  bool seen_ = false;
};

// In seconds; at 1/60 s a frame this is about 3600 frames.
constexpr double kDefaultUntilTimeout = 60.0;

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ScriptHost& host) : engine_(engine), host_(host) {}
// Destroying a pending UntilTask reaches into the engine's trace, so the engine must outlive the
// runner.
ScriptRunner::~ScriptRunner() = default;

// Register commands before load, which refuses verbs it does not know. A second factory for a verb
// replaces the first, and a built-in verb cannot be replaced, because startLine tries those first.
void ScriptRunner::addCommand(const std::string& verb, TaskFactory factory) { extra_[verb] = std::move(factory); }

// Checks each line's form without touching the game: whether a key, object or scene exists shows
// only when the line runs. Arguments of extra commands are left to their factories. The first bad
// line ends the parse, with the lines before it already in out.
bool ScriptRunner::parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error,
                         const std::map<std::string, TaskFactory>* extra) {
  // An editor's byte-order mark before the first line is no part of the script.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string raw;
  int number = 0;
  const std::string maxWaitText = std::to_string(static_cast<int>(kMaxWaitSeconds));
  const std::string maxFramesText = std::to_string(kMaxFrames);
  auto bad = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    // Trimming also removes the carriage return that Windows line ends leave behind.
    const std::string lineText = trim(raw);
    if (lineText.empty()) continue;
    ScriptLine line;
    line.number = number;
    std::istringstream words(lineText);
    words >> line.verb;
    for (std::string w; words >> w;) line.args.push_back(w);
    // The arguments as one string with their inner spaces, for names and texts of several words.
    line.rest = trim(lineText.substr(line.verb.size()));
    const std::string& v = line.verb;
    const size_t n = line.args.size();
    float f = 0;
    int i = 0;
    if (v == "wait") {
      if (n != 1 || !toFloat(line.args[0], f) || f < 0) return bad("wait takes seconds");
      if (f > kMaxWaitSeconds) return bad("wait is at most " + maxWaitText + " seconds");
    } else if (v == "frames") {
      // A count of digits too long for a number is too many frames, not a malformed count.
      const bool digits = n == 1 && std::all_of(line.args[0].begin(), line.args[0].end(), ::isdigit);
      if (digits && (!toInt(line.args[0], i) || i > kMaxFrames)) return bad("frames is at most " + maxFramesText);
      // "-1" and "2.5" are not all digits, so they pass the check above and get this message.
      if (n != 1 || !toInt(line.args[0], i) || i < 0) return bad("frames takes a count");
    } else if (v == "press" || v == "move") {
      float y = 0;
      if (n != 2 || !toFloat(line.args[0], f) || !toFloat(line.args[1], y) || f < 0 || f > 1 || y < 0 || y > 1)
        return bad(v + " takes x and y from 0 to 1");
    } else if (v == "release" || v == "quit") {
      if (n != 0) return bad(v + " takes nothing");
    } else if (v == "key" || v == "keydown" || v == "keyup") {
      if (n != 1) return bad(v + " takes a key name");
    } else if (v == "pad") {
      const std::string what = n > 0 ? line.args[0] : std::string();
      float y = 0;
      if (what == "stick") {
        if (n != 3 || !toFloat(line.args[1], f) || !toFloat(line.args[2], y) || f < -1 || f > 1 || y < -1 || y > 1)
          return bad("pad stick takes x and y from -1 to 1");
      } else if (what == "trigger") {
        if (n != 2 || !toFloat(line.args[1], f) || f < 0 || f > 1) return bad("pad trigger takes a pull from 0 to 1");
      } else if (what == "button" || what == "hold" || what == "release") {
        // More than one word is allowed, since startPad joins the rest of the line into the
        // button's name.
        if (n < 2) return bad("pad " + what + " takes a button name");
      } else {
        return bad("pad takes stick X Y, trigger PULL, or button|hold|release BUTTON");
      }
    } else if (v == "type" || v == "click" || v == "probe" || v == "load") {
      if (line.rest.empty()) return bad(v + " needs an argument");
    } else if (v == "until") {
      if (n == 0) return bad("until needs an event");
      if (n >= 2 && line.args[n - 2] == "timeout") {
        if (!toFloat(line.args[n - 1], f) || f < 0) return bad("timeout takes seconds");
        if (f > kMaxWaitSeconds) return bad("timeout is at most " + maxWaitText + " seconds");
      }
    } else if (v == "setpref") {
      // Two words are enough for a string, which then gets an empty value.
      if (n < 3 && !(n == 2 && line.args[1] == "string")) return bad("setpref takes KEY int|float|string VALUE");
      const std::string& type = line.args[1];
      if (type != "int" && type != "float" && type != "string") return bad("setpref type must be int, float or string");
      if (type == "int" && (n != 3 || !toInt(line.args[2], i))) return bad("setpref int value must be a whole number");
      if (type == "float" && (n != 3 || !toFloat(line.args[2], f))) return bad("setpref float value must be a number");
    } else if (v == "screenshot") {
      if (n != 1 || !plainFileName(line.args[0])) return bad("screenshot takes a plain file name");
    } else if (!extra || !extra->count(v)) {
      return bad("unknown command \"" + v + "\"");
    }
    out.push_back(std::move(line));
  }
  return true;
}

bool ScriptRunner::load(const std::string& text, std::string& error) {
  lines_.clear();
  next_ = 0;
  finished_ = false;
  if (!parse(text, lines_, error, &extra_)) {
    error_ = error;
    TraceEvent(engine_.trace(), "error").field("text", error_);
    // lines_ may hold the lines before the bad one; this keeps beforeFrame from running them.
    finished_ = true;
    return false;
  }
  return true;
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& message) {
  error_ = "line " + std::to_string(line.number) + ": " + message;
  TraceEvent(engine_.trace(), "error").field("text", error_);
  // Stops the loop in beforeFrame and every later call. Dropping the task also ends any trace
  // listener it has.
  finished_ = true;
  task_.reset();
}

// Lines that need no time run one after another ahead of the same frame. With press, frames 2,
// release, the first call presses and starts the count, two frames run, and the third call
// finishes the count and releases before the third frame.
void ScriptRunner::beforeFrame() {
  if (finished_) return;
  for (;;) {
    if (task_) {
      std::string error;
      const bool done = task_->advance(error);
      if (!error.empty()) return fail(*taskLine_, error);
      if (!done) return;
      task_.reset();
    }
    if (next_ >= lines_.size()) {
      finished_ = true;
      return;
    }
    const ScriptLine& line = lines_[next_++];
    // startLine returns true even after a failure, so it is finished_, set by fail or quit, that
    // ends the loop here.
    if (!startLine(line) || finished_) return;
  }
}

bool ScriptRunner::startTask(const ScriptLine& line, std::unique_ptr<ScriptTask> task) {
  task_ = std::move(task);
  // Points into lines_, which must therefore stay unchanged while the task runs; fail needs it for
  // the line number.
  taskLine_ = &line;
  return true;  // the loop advances it at once
}

bool ScriptRunner::startLine(const ScriptLine& line) {
  const std::string& v = line.verb;
  if (v == "wait") {
    float s = 0;
    toFloat(line.args[0], s);
    return startTask(line, std::make_unique<WaitTask>(host_, s));
  }
  if (v == "frames") {
    int n = 0;
    toInt(line.args[0], n);
    return startTask(line, std::make_unique<FramesTask>(n));
  }
  if (v == "press" || v == "move" || v == "release" || v == "key" || v == "keydown" || v == "keyup" || v == "type")
    return startInput(line);
  if (v == "pad") return startPad(line);
  if (v == "click") return startClick(line);
  if (v == "until") return startUntil(line);
  if (v == "probe") {
    probe(line);
  } else if (v == "load") {
    loadScene(line);
  } else if (v == "setpref") {
    setPref(line);
  } else if (v == "screenshot") {
    // Not a failure, so a script with screenshots also runs to its end without a window.
    if (!host_.screenshot(line.args[0])) logLine("screenshot " + line.args[0] + " skipped: there is no window");
  } else if (v == "quit") {
    quit_ = true;
    // The frame loop checks finished right after beforeFrame, so no further frame runs after quit.
    finished_ = true;
  } else {
    std::string error;
    // The verb is sure to be there because load parsed with this same map. A factory that returns
    // neither a task nor an error has done its work at once, and the next line follows.
    std::unique_ptr<ScriptTask> t = extra_.at(v)(line, error);
    if (!error.empty()) fail(line, error);
    else if (t) return startTask(line, std::move(t));
  }
  return true;
}

bool ScriptRunner::startInput(const ScriptLine& line) {
  const std::string& v = line.verb;
  auto pixels = [&] {
    float x = 0, y = 0;
    toFloat(line.args[0], x);
    toFloat(line.args[1], y);
    // Uses the screen size at this moment: 0.5 0.5 on 1280x720 is pixel 640, 360.
    return glm::vec2(x, y) * host_.screenSize();
  };
  if (v == "press") {
    // The pointer is moved first so that it is already in place when the press arrives.
    host_.pointerMove(pixels());
    host_.pointerDown(pixels());
  } else if (v == "move") {
    host_.pointerMove(pixels());
  } else if (v == "release") {
    host_.pointerUp();
  } else if (v == "key") {
    return startTask(line, std::make_unique<KeyTapTask>(host_, line.args[0]));
  } else if (v == "keydown") {
    if (!host_.keyDown(line.args[0])) fail(line, "unknown key \"" + line.args[0] + "\"");
  } else if (v == "keyup") {
    if (!host_.keyUp(line.args[0])) fail(line, "unknown key \"" + line.args[0] + "\"");
  } else if (v == "type") {
    host_.typeText(line.rest);
  }
  return true;
}

bool ScriptRunner::startPad(const ScriptLine& line) {
  const std::string& what = line.args[0];
  float x = 0, y = 0;
  if (what == "stick") {
    toFloat(line.args[1], x);
    toFloat(line.args[2], y);
    host_.padStick({x, y});
  } else if (what == "trigger") {
    toFloat(line.args[1], x);
    host_.padTrigger(x);
  } else {
    const std::string button = afterWords(line.rest, 1);
    if (what == "button") return startTask(line, std::make_unique<PadTapTask>(host_, button));
    if (!host_.padButton(button, what == "hold")) fail(line, "unknown pad button \"" + button + "\"");
  }
  return true;
}

// The centre is taken once, as the line starts; the press goes there even if that call is a
// frame's only chance to see the control. An unknown object, or one without a shown control, ends
// the script.
bool ScriptRunner::startClick(const ScriptLine& line) {
  GameObject* obj = GameObject::find(line.rest);
  if (!obj) {
    fail(line, "unknown object \"" + line.rest + "\"");
  } else if (auto centre = host_.controlCentre(*obj)) {
    return startTask(line, std::make_unique<ClickTask>(host_, *centre));
  } else {
    fail(line, "\"" + line.rest + "\" is not a shown interface control");
  }
  return true;
}

bool ScriptRunner::startUntil(const ScriptLine& line) {
  std::vector<std::string> a = line.args;
  double timeout = kDefaultUntilTimeout;
  // Needs three words, so that an event name is left once the last two are cut off.
  if (a.size() >= 3 && a[a.size() - 2] == "timeout") {
    float t = 0;
    toFloat(a.back(), t);
    timeout = t;
    a.resize(a.size() - 2);
  }
  std::string value;
  // Joins the words with single spaces: "until active Main Menu" waits for the value "Main Menu".
  for (size_t i = 1; i < a.size(); ++i) value += (i > 1 ? " " : "") + a[i];
  return startTask(line, std::make_unique<UntilTask>(engine_, host_, a[0], value, timeout));
}

void ScriptRunner::probe(const ScriptLine& line) {
  GameObject* obj = findAny(engine_, line.rest);
  if (!obj) return fail(line, "unknown object \"" + line.rest + "\"");
  TraceEvent(engine_.trace(), "probe")
      .field("obj", obj->name())
      .field("pos", obj->transform().position())
      .field("rot", obj->transform().eulerAngles())
      .field("active", obj->activeInHierarchy());
}

void ScriptRunner::loadScene(const ScriptLine& line) {
  int index = -1;
  // A whole number is taken as a build index, so "1" is an index, while "1_Arcade" does not
  // convert and is looked up by name. Both are checked before the engine is asked to load.
  if (toInt(line.rest, index)) {
    if (index < 0 || index >= engine_.sceneCount()) fail(line, "no scene with build index " + line.rest);
    else engine_.loadScene(index);
  } else if (engine_.sceneIndex(line.rest) < 0) {
    fail(line, "no scene named \"" + line.rest + "\"");
  } else {
    engine_.loadScene(line.rest);
  }
}

void ScriptRunner::setPref(const ScriptLine& line) {
  // A string value is everything after the key and the type, spaces inside it kept.
  const std::string value = line.args[1] == "string" ? afterWords(line.rest, 2) : line.args[2];
  // The type and the form of the number were checked in parse, so what can still fail here is the
  // host's own write.
  if (!host_.setPref(line.args[0], line.args[1], value)) fail(line, "the preference could not be written");
}

}  // namespace nock
