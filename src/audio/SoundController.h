#pragma once
// The game's music, as a shuffled playlist that repeats without end, and its sound effects, played through
// a small pool of sources. Every other component plays its effects through the named catalogue here.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/weak.h"
#include "platform/audio/audio_clip.h"

namespace nock {

class AudioSource;
class Slider;

class SoundController : public Behaviour<SoundController> {
 public:
  static Weak<SoundController> data;

  AudioSource* musicSource = nullptr;
  std::vector<AudioSource*> soundSources;
  std::vector<AudioClipPtr> tracks;
  std::vector<AudioClipPtr> arrowShots;
  AudioClipPtr UIButton, arrowHitTarget, arrowHitGround, arrowHitPole, bowString, hitTarget, hitBullsEye, bonusOpen,
      newRecord, gameOver, applausesound, wonapplause, error_sound, reward_sound;
  Slider* musicVolumeSlider = nullptr;
  Slider* soundVolumeSlider = nullptr;

  void PlaySound(const AudioClipPtr& clip);
  void PlayNextTrack();
  void ShuffleTracks();
  void SetMusicVolume(float newVolume);
  void SetSoundVolume(float newVolume);

  void PlayUIButton();
  void PlayArrowShot();
  void PlayArrowHitTarget();
  void PlayArrowHitPole();
  void PlayArrowHitGround();
  void PlayHitTarget();
  void PlayHitBullsEye();
  void PlayApplauseSound();
  void PlayBonusOpen();
  void PlayNewRecord();
  void PlayGameOver();
  void PlayWonApplauseSound();
  void PlayErrorSound();
  void PlayRewardSound();

  int trackId() const { return track_id; }
  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // The catalogue's name for a clip ("bowString", "arrowShots[2]"), as the trace reports it.
  std::string fieldName(const AudioClipPtr& clip) const;
  int track_id = 0;
};

}  // namespace nock
