#pragma once
// The scene's sound: the music source, a pool of effect sources, and the catalogue of clips.
namespace nock {

class SoundController;

inline constexpr int kEffectSources = 8;

SoundController& buildSoundController();

}  // namespace nock
