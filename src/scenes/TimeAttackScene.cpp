#include "scenes/TimeAttackScene.h"

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ControllerTimeAttack.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "scenes/RangeScene.h"
#include "scenes/SceneryLayout.h"
#include "scenes/TargetMotions.h"
#include "scenes/TimeAttackUi.h"
#include "shooting/Target.h"

namespace nock {

namespace {

// A full bar lasts 100 / gameSpeed seconds of game time: ten seconds, and a 10 wins five of them back.
constexpr float kGameSpeed = 10.f;
constexpr float kArrowLifeTime = 1.f;

// The spawn area: 24 m to 28 m from the target at the start (the rules move it back to 34 m, 44 m and
// 54 m as the score grows), and from chest to head height, so that every point of it gives a straight
// shot at the face over the whole of its rise.
constexpr float kSpawnX = kShooterX - 8.f;
constexpr glm::vec3 kSpawnSize{4.f, 0.6f, 0.5f};

// The clock ticks under the effects, never over the hits and the applause.
constexpr float kClockVolume = 0.6f;

AudioSource& buildClock() {
  GameObject& clock = GameObject::create("ClockSound");
  auto& source = clock.addComponent<AudioSource>();
  if (AudioSystem* audio = AudioSystem::current()) source.setClip(audio->clip("clockTick"));
  source.setLoop(true);
  source.setVolume(kClockVolume * (IO::data ? IO::data->sound_volume : 1.f));
  return source;
}

}  // namespace

TimeAttackSceneParts buildTimeAttackSceneParts() {
  ControllerTimeAttack* race = nullptr;
  RangeSceneRequest request;
  request.environments = {{"snow", "Envirnment3"}};
  request.targets = {rangeTargetSetUp("Target1")};
  request.addMode = [&race](GameObject& game) -> Component& {
    race = &game.addComponent<ControllerTimeAttack>();
    return *race;
  };
  RangeSceneParts range = buildRangeScene(request);
  ControllerTimeAttack& mode = *race;

  TimeAttackSceneParts parts;
  parts.game = range.gc;
  parts.mode = &mode;
  parts.shooter = range.shooter;
  parts.rig = range.rig;

  // The target rises and falls on its stand: the motions play on the face's parent, which carries Target.
  GameObject& stand = *range.targets[0];
  addTargetMotions(stand);
  parts.target = &stand.addComponent<Target>();
  mode.target = GameObject::find("target");

  Transform& spawn = range.spawn->transform();
  spawn.setPosition({kSpawnX, kShooterHeight, 0.f});
  range.spawn->size = kSpawnSize;
  mode.spawnCollider = range.spawn;

  mode.shooter = range.shooter;
  mode.gameSpeed = kGameSpeed;
  mode.arrowLifeTime = kArrowLifeTime;
  parts.clock = mode.ClockSound = &buildClock();

  // The interface over it all, before the main camera; it fills the components' interface fields.
  buildTimeAttackUi(*range.gc, mode, *range.shooter, range.sound, *range.camera);
  return parts;
}

void buildTimeAttackScene() { buildTimeAttackSceneParts(); }

}  // namespace nock
