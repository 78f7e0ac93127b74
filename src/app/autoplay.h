#pragma once
// The game's own autoplay: `aim RING` shoots one arrow at a ring through the same press, drag or hold and
// release a player makes, in the current view.
namespace nock {

class Engine;
class ScriptHost;
class ScriptRunner;

void addAutoplayCommands(ScriptRunner& runner, Engine& engine, ScriptHost& host);

}  // namespace nock
