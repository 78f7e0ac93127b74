#pragma once
// The headless runner's scripts: one command a line, '#' starts a comment. The runner drives the game
// through the same input path a player uses, one frame at a time.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace nock {

class Engine;
class GameObject;

struct ScriptLine {
  int number = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string rest;  // the text after the verb, as written (for `type`)
};

// What the runner needs of the running game.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual glm::vec2 screenSize() const = 0;                 // pixels
  virtual void pointerDown(glm::vec2 pixels) = 0;           // takes effect at the next frame's input step
  virtual void pointerMove(glm::vec2 pixels) = 0;
  virtual void pointerUp() = 0;
  virtual bool keyDown(const std::string& name) = 0;        // false: no key of that name
  virtual bool keyUp(const std::string& name) = 0;
  virtual void typeText(const std::string& text) = 0;
  // The gamepad: a button by name (false: no such button), the left stick (-1..1, +y up), the right trigger.
  virtual bool padButton(const std::string& name, bool down) = 0;
  virtual void padStick(glm::vec2 deflection) = 0;
  virtual void padTrigger(float pull) = 0;
  // Centre in pixels of a shown interface control; nothing when the object is no shown control.
  virtual std::optional<glm::vec2> controlCentre(GameObject& obj) const = 0;
  virtual bool setPref(const std::string& key, const std::string& type, const std::string& value) = 0;
  virtual bool screenshot(const std::string& name) = 0;      // false: there is no window
  virtual double frameSeconds() const = 0;                   // real seconds one frame takes (1/60 headless)
};

// A command that spans frames: advance() runs before each frame until it reports done.
class ScriptTask {
 public:
  virtual ~ScriptTask() = default;
  // True when done. An error message stops the run.
  virtual bool advance(std::string& error) = 0;
};

class ScriptRunner {
 public:
  // The longest a `wait` or an `until` timeout may ask for, and the most frames one `frames` line may let
  // pass (one hour of play): a longer one is a typing slip that would keep the run going for ever.
  static constexpr double kMaxWaitSeconds = 3600;
  static constexpr int kMaxFrames = 216000;

  using TaskFactory = std::function<std::unique_ptr<ScriptTask>(const ScriptLine&, std::string& error)>;

  ScriptRunner(Engine& engine, ScriptHost& host);
  ~ScriptRunner();

  // Parses the whole script first, so a malformed line stops the run before anything happens.
  bool load(const std::string& text, std::string& error);
  // Further commands of the game (autoplay's `aim`).
  void addCommand(const std::string& verb, TaskFactory factory);

  // Runs commands until one has to wait for frames; call once before every frame.
  void beforeFrame();
  bool finished() const { return finished_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool quitRequested() const { return quit_; }

  static bool parse(const std::string& text, std::vector<ScriptLine>& out, std::string& error,
                    const std::map<std::string, TaskFactory>* extra = nullptr);

 private:
  // Each returns true; a line that spans frames leaves its task in task_ for the loop to advance.
  bool startLine(const ScriptLine& line);
  bool startTask(const ScriptLine& line, std::unique_ptr<ScriptTask> task);
  bool startInput(const ScriptLine& line);  // pointer, keys and typed text
  bool startPad(const ScriptLine& line);
  bool startClick(const ScriptLine& line);
  bool startUntil(const ScriptLine& line);
  void probe(const ScriptLine& line);
  void loadScene(const ScriptLine& line);
  void setPref(const ScriptLine& line);
  void fail(const ScriptLine& line, const std::string& message);

  Engine& engine_;
  ScriptHost& host_;
  std::vector<ScriptLine> lines_;
  std::map<std::string, TaskFactory> extra_;
  size_t next_ = 0;
  std::unique_ptr<ScriptTask> task_;
  const ScriptLine* taskLine_ = nullptr;
  bool finished_ = false;
  bool quit_ = false;
  std::string error_;
};

}  // namespace nock
