#pragma once
// The props that dress the range, each a handful of shared meshes: trees, bales, bushes, flowers, rocks,
// clouds, hills, fences. Positions are on the ground of the parent (its y = 0), sizes in metres.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace nock {

class GameObject;
class SceneryRandom;

// A tree with a rounded crown of three overlapping blobs; `crown` is varied a little per blob.
void addBroadleafTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 crown,
                      glm::vec4 bark);
// A conifer of three tiers; with `snow` each tier carries a white cap.
void addPineTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 needles,
                 glm::vec4 bark, bool snow);
// A tree without leaves (late autumn, winter): a trunk and a few bare boughs.
void addBareTree(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float height, glm::vec4 bark);
void addBush(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 leaves);
// A round bale lying on its side, turned by `yaw` degrees.
void addRoundBale(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 straw);
void addSquareBale(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 straw);
// A leafy clump with a few blossoms of one colour.
void addFlowerClump(GameObject& parent, SceneryRandom& rng, glm::vec3 at, glm::vec4 blossom, glm::vec4 leaves);
void addRock(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 stone);
// A fallen log lying along `yaw`.
void addLog(GameObject& parent, glm::vec3 at, float length, float yaw, glm::vec4 bark);
// A soft cloud of a few unlit blobs, `size` across.
void addCloud(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size, glm::vec4 light, glm::vec4 shade);
// A dome of land `radius` across its foot and `height` tall; its bulk stays under the ground.
void addHill(GameObject& parent, glm::vec3 at, glm::vec3 radius, float height, glm::vec4 color);
// A line of overlapping hills from `from` to `to`, so that no sky shows below the far horizon.
void addRidge(GameObject& parent, SceneryRandom& rng, glm::vec3 from, glm::vec3 to, int count, float minHeight,
              float maxHeight, glm::vec4 color);
// A peak; with a cap colour its top third is snow.
void addMountain(GameObject& parent, glm::vec3 at, float radius, float height, glm::vec4 rock, glm::vec4 cap);
void addPumpkin(GameObject& parent, SceneryRandom& rng, glm::vec3 at, float size);
// A snowman of three balls with a carrot nose and a scarf, facing `yaw`.
void addSnowman(GameObject& parent, glm::vec3 at, float yaw);
// A lantern whose light glows whatever the sun does; `height` of its post.
void addLantern(GameObject& parent, glm::vec3 at, float height, glm::vec4 wood, glm::vec4 glow);
// A log cabin with a snowy roof and lit windows on its -z side, turned by `yaw`.
void addCabin(GameObject& parent, glm::vec3 at, float yaw, glm::vec4 wood, glm::vec4 roof, glm::vec4 window);
// Posts every `spacing` metres along x from x0 to x1 at depth z, joined by two rails.
void addFenceAlongX(GameObject& parent, float x0, float x1, float z, float spacing, glm::vec4 wood);

}  // namespace nock
