// A typewriter effect on a UI text: after a start delay the text grows from empty to the whole
// message one character per step, with a click per step. Used by the game-over screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class Typing : public ComponentOf<Typing> {
 public:
  static constexpr const char* kTypeName = "Typing";
  static void describe(TypeBuilder<Typing>& t);

  std::string message = "Hello World";
  Ref<Text> textComp;         // the object's text, looked up at creation
  float startdelay = 2;       // seconds before the first step
  float typingDelay = 0.01f;  // seconds between steps
  int32_t value = 0;
  Ref<AudioSource> source;  // the click, looked up at start

  // Types `msg` into the text after `startTime` seconds. A second call while a previous one still
  // types starts another routine alongside it; both write the same text.
  void Typer(const std::string& msg, float startTime);

  Routine TypeIn();
  Routine TypeOff();
  Routine clearText();

  void awake() override;
  void start() override;

 private:
  void show(size_t characters);
};

// The byte length of the first `characters` characters of UTF-8 `text` (a step never splits a
// multi-byte character), and the number of characters in it.
size_t utf8_prefix_bytes(const std::string& text, size_t characters);
size_t utf8_length(const std::string& text);

}  // namespace rr
