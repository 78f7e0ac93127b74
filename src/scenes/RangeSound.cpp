/*
 * Builds the sound controller's object, hangs the music source and the effect sources under it as
 * children, and fills the controller's clip fields by name from the current audio system. That
 * system has to be current before the build, since each clip is looked up once, here.
 */
#include "scenes/RangeSound.h"

#include <string>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace nock {

namespace {
// Gives null when no audio system is current, so the scene can be built without sound.
AudioClipPtr clip(const char* name) {
  AudioSystem* audio = AudioSystem::current();
  return audio ? audio->clip(name) : nullptr;
}
}  // namespace

SoundController& buildSoundController() {
  GameObject& root = GameObject::create("SoundController");
  auto& sound = root.addComponent<SoundController>();
  GameObject& music = GameObject::create("Music");
  music.transform().setParent(&root.transform(), false);
  sound.musicSource = &music.addComponent<AudioSource>();
  // Counting from 1 names the objects Sfx1 to Sfx8, appended in that order.
  for (int i = 1; i <= kEffectSources; ++i) {
    GameObject& s = GameObject::create("Sfx" + std::to_string(i));
    s.transform().setParent(&root.transform(), false);
    sound.soundSources.push_back(&s.addComponent<AudioSource>());
  }
  // Without an audio system these lists still have three entries, all null, so their size does not
  // show that anything can be played.
  sound.tracks = {clip("music1"), clip("music2"), clip("music3")};
  sound.arrowShots = {clip("arrowShot1"), clip("arrowShot2"), clip("arrowShot3")};
  sound.UIButton = clip("UIButton");
  sound.arrowHitTarget = clip("arrowHitTarget");
  sound.arrowHitGround = clip("arrowHitGround");
  sound.arrowHitPole = clip("arrowHitPole");
  sound.bowString = clip("bowString");
  sound.hitTarget = clip("hitTarget");
  sound.hitBullsEye = clip("hitBullsEye");
  sound.bonusOpen = clip("bonusOpen");
  sound.newRecord = clip("newRecord");
  sound.gameOver = clip("gameOver");
  sound.applausesound = clip("applausesound");
  sound.wonapplause = clip("wonapplause");
  sound.error_sound = clip("error_sound");
  sound.reward_sound = clip("reward_sound");
  return sound;
}

}  // namespace nock
