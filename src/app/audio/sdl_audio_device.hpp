// The SDL audio device that pulls the mixer. Without a sound card (or with SDL_AUDIODRIVER=dummy)
// the game runs silent; with SDL_AUDIODRIVER=disk the mix goes to SDL_DISKAUDIOFILE.
#pragma once

#include <cstdint>
#include <string>

#include "app/audio/audio_mixer.hpp"

namespace rr::app {

class SdlAudioDevice {
 public:
  explicit SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens and starts the device; false (the game goes on silent) with the reason in `error`.
  bool open(std::string* error);
  bool is_open() const { return device_ != 0; }
  void close();
  const char* driver() const;

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  AudioMixer& mixer_;
  uint32_t device_ = 0;
  bool owns_audio_ = false;
};

}  // namespace rr::app
