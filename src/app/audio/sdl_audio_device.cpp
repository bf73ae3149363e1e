/*
 * Feeds the mixer's output to SDL: open() starts a stereo float device, and SDL then calls
 * callback() from its audio thread whenever it needs another buffer.
 */
#include "app/audio/sdl_audio_device.hpp"

#include <SDL2/SDL.h>

namespace rr::app {

SdlAudioDevice::~SdlAudioDevice() {
  close();
}

bool SdlAudioDevice::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  // Set before the device is opened, so close() still releases the audio subsystem when that step
  // fails.
  owns_audio_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  // Allowing no changes makes SDL convert for the hardware, so callback() can rely on float
  // stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (owns_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  owns_audio_ = false;
}

const char* SdlAudioDevice::driver() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "none";
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  // mix() counts stereo frames of 8 bytes: 8192 bytes are 1024 frames.
  dev->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace rr::app
