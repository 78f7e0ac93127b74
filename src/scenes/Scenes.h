#pragma once
// The build's scenes by build index. Index 0 is the menu's.
namespace nock {

class Engine;

void registerScenes(Engine& engine);

}  // namespace nock
