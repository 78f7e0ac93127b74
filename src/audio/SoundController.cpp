/*
 * Keeps one music source supplied with tracks and plays effects on whichever pooled source is
 * idle. At start the playlist is shuffled and begun, then the volumes kept in IO::data are
 * applied; after that update() watches for the end of a track. The named effect methods pick a
 * clip and pass it to PlaySound, which traces what it played under the catalogue's name. The
 * volume setters change the sources and IO::data together, so the stored setting matches the last
 * one made.
 */
#include "audio/SoundController.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"

namespace nock {

Weak<SoundController> SoundController::data;

const MethodTable& SoundController::methods() const {
  // Built on the first call and shared by all instances, which is why a reference to it can be
  // returned.
  static const MethodTable t = MethodTable()
                                   .add("PlayNextTrack", &SoundController::PlayNextTrack)
                                   .add("ShuffleTracks", &SoundController::ShuffleTracks)
                                   .add("SetMusicVolume", &SoundController::SetMusicVolume)
                                   .add("SetSoundVolume", &SoundController::SetSoundVolume)
                                   .add("PlayUIButton", &SoundController::PlayUIButton)
                                   .add("PlayArrowShot", &SoundController::PlayArrowShot)
                                   .add("PlayArrowHitTarget", &SoundController::PlayArrowHitTarget)
                                   .add("PlayArrowHitPole", &SoundController::PlayArrowHitPole)
                                   .add("PlayArrowHitGround", &SoundController::PlayArrowHitGround)
                                   .add("PlayHitTarget", &SoundController::PlayHitTarget)
                                   .add("PlayHitBullsEye", &SoundController::PlayHitBullsEye)
                                   .add("PlayApplauseSound", &SoundController::PlayApplauseSound)
                                   .add("PlayBonusOpen", &SoundController::PlayBonusOpen)
                                   .add("PlayNewRecord", &SoundController::PlayNewRecord)
                                   .add("PlayGameOver", &SoundController::PlayGameOver)
                                   .add("PlayWonApplauseSound", &SoundController::PlayWonApplauseSound)
                                   .add("PlayErrorSound", &SoundController::PlayErrorSound)
                                   .add("PlayRewardSound", &SoundController::PlayRewardSound);
  return t;
}

// The latest instance to awake replaces an earlier one as the shared controller.
void SoundController::awake() { data = this; }

void SoundController::start() {
  ShuffleTracks();
  PlayNextTrack();
  // Without IO::data both volumes fall back to full.
  const float music = IO::data ? IO::data->music_volume : 1.f;
  const float sound = IO::data ? IO::data->sound_volume : 1.f;
  // Has to follow PlayNextTrack, which sets the source to 0.3; in the other order the stored
  // volume would be overwritten.
  if (musicSource) musicSource->setVolume(music);
  if (musicVolumeSlider) musicVolumeSlider->setValue(music);
  if (soundVolumeSlider) soundVolumeSlider->setValue(sound);
  // Goes through the setter to reach each pooled source; the value it writes back to IO::data is
  // the one read above.
  SetSoundVolume(sound);
}

// Polls for the end of a track. Where there is no GameController the next track follows at once;
// where there is one, it waits for isPlaying.
void SoundController::update() {
  if (!musicSource || musicSource->isPlaying()) return;
  // In a game scene a track that ends while no game is in play is followed by silence until play resumes.
  if (!GameController::data || GameController::data->isPlaying) PlayNextTrack();
}

void SoundController::ShuffleTracks() {
  const int n = static_cast<int>(tracks.size());
  for (int i = 0; i < n; ++i) {
    // Drawing from i onwards leaves the places already settled alone and lets a track stay where
    // it is: with three tracks, i = 1 picks 1 or 2. The index relies on range leaving out its
    // upper bound n.
    const int j = random().range(i, n);
    std::swap(tracks[static_cast<size_t>(i)], tracks[static_cast<size_t>(j)]);
  }
}

void SoundController::PlayNextTrack() {
  // An empty playlist must stop here, since the wrap below would still index element 0.
  if (tracks.empty() || !musicSource) return;
  // Steps before it plays: with three tracks and track_id at 0, the calls play 1, 2, 0 and so on.
  // A single track wraps to 0 and repeats.
  ++track_id;
  if (track_id >= static_cast<int>(tracks.size())) track_id = 0;
  const AudioClipPtr& track = tracks[static_cast<size_t>(track_id)];
  musicSource->setClip(track);
  musicSource->play();
  musicSource->setVolume(0.3f);
  // A null playlist entry is traced with an empty name.
  TraceEvent(Engine::current().trace(), "music").field("track", track ? track->name() : std::string());
}

// Takes the first idle source in pool order, so the pool's size limits how many effects can
// overlap. An unassigned clip is skipped without a trace.
void SoundController::PlaySound(const AudioClipPtr& clip) {
  if (!clip) return;
  for (AudioSource* source : soundSources) {
    if (!source || source->isPlaying()) continue;
    source->playOneShot(clip);
    TraceEvent(Engine::current().trace(), "sound").field("clip", fieldName(clip)).field("source", source->gameObject().name());
    return;
  }
  // Every source busy: the effect is dropped, nothing playing is cut off.
}

// Searches the single fields first, then arrowShots, and falls back to the clip's own name. The
// clip must not be null, because that fallback dereferences it; PlaySound has checked this before
// it calls.
std::string SoundController::fieldName(const AudioClipPtr& clip) const {
  // Order matters when two fields share a clip: one held by both UIButton and bonusOpen is
  // reported as UIButton.
  const std::pair<const AudioClipPtr*, const char*> named[] = {
      {&UIButton, "UIButton"},         {&arrowHitTarget, "arrowHitTarget"}, {&arrowHitGround, "arrowHitGround"},
      {&arrowHitPole, "arrowHitPole"}, {&bowString, "bowString"},           {&hitTarget, "hitTarget"},
      {&hitBullsEye, "hitBullsEye"},   {&bonusOpen, "bonusOpen"},           {&newRecord, "newRecord"},
      {&gameOver, "gameOver"},         {&applausesound, "applausesound"},   {&wonapplause, "wonapplause"},
      {&error_sound, "error_sound"},   {&reward_sound, "reward_sound"},
  };
  for (const auto& [field, name] : named)
    if (*field == clip) return name;
  for (size_t i = 0; i < arrowShots.size(); ++i)
    if (arrowShots[i] == clip) return "arrowShots[" + std::to_string(i) + "]";
  return clip->name();
}

void SoundController::SetMusicVolume(float newVolume) {
  if (IO::data) IO::data->music_volume = newVolume;
  if (musicSource) musicSource->setVolume(newVolume);
}

// Sets busy and idle sources alike, because PlaySound passes no volume of its own and an effect
// takes what its source carries.
void SoundController::SetSoundVolume(float newVolume) {
  for (AudioSource* source : soundSources)
    if (source) source->setVolume(newVolume);
  if (IO::data) IO::data->sound_volume = newVolume;
}

void SoundController::PlayUIButton() { PlaySound(UIButton); }
void SoundController::PlayArrowShot() {
  // With no shots there is no valid index to draw, so this returns before asking for one.
  if (arrowShots.empty()) return;
  PlaySound(arrowShots[static_cast<size_t>(random().range(0, static_cast<int>(arrowShots.size())))]);
}
void SoundController::PlayArrowHitTarget() { PlaySound(arrowHitTarget); }
void SoundController::PlayArrowHitPole() { PlaySound(arrowHitPole); }
void SoundController::PlayArrowHitGround() { PlaySound(arrowHitGround); }
void SoundController::PlayHitTarget() { PlaySound(hitTarget); }
void SoundController::PlayHitBullsEye() { PlaySound(hitBullsEye); }
void SoundController::PlayApplauseSound() { PlaySound(applausesound); }
void SoundController::PlayBonusOpen() { PlaySound(bonusOpen); }
void SoundController::PlayNewRecord() { PlaySound(newRecord); }
void SoundController::PlayGameOver() { PlaySound(gameOver); }
void SoundController::PlayWonApplauseSound() { PlaySound(wonapplause); }
void SoundController::PlayErrorSound() { PlaySound(error_sound); }
void SoundController::PlayRewardSound() { PlaySound(reward_sound); }

}  // namespace nock
