/*
 * Shows a message on a UI text one character at a time, forwards or backwards, by rewriting the
 * text with a longer or shorter prefix of the message at each step. Typer stores the message and
 * delay and starts the TypeIn routine by name; both typing routines go through show, which counts
 * UTF-8 characters rather than bytes.
 */
#include "platform/common/typing.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace rr {

namespace {
constexpr const char* kTypeInRoutine = "TypeIn";
constexpr const char* kClearTextRoutine = "clearText";
constexpr float kClearDelay = 4.0f;

bool continuation_byte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

size_t utf8_prefix_bytes(const std::string& text, size_t characters) {
  size_t i = 0;
  // Each turn takes one lead byte and then its continuation bytes. For "aéb" and 2 characters, i
  // goes to 1, then past both bytes of "é" to 3.
  for (size_t n = 0; n < characters && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && continuation_byte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

size_t utf8_length(const std::string& text) {
  size_t n = 0;
  for (char c : text)
    if (!continuation_byte(static_cast<unsigned char>(c))) ++n;
  return n;
}

void Typing::describe(TypeBuilder<Typing>& t) {
  t.field("message", &Typing::message)
      .field("textComp", &Typing::textComp)
      .field("startdelay", &Typing::startdelay)
      .field("typingDelay", &Typing::typingDelay)
      .field("value", &Typing::value)
      .field("source", &Typing::source);
  t.routine("TypeIn", &Typing::TypeIn)
      .routine("TypeOff", &Typing::TypeOff)
      .routine("clearText", &Typing::clearText);
}

void Typing::awake() {
  if (Text* text = get_component<Text>()) textComp = text->ref<Text>();
}

void Typing::start() {
  if (AudioSource* s = get_component<AudioSource>()) source = s->ref<AudioSource>();
}

void Typing::Typer(const std::string& msg, float startTime) {
  message = msg;
  startdelay = startTime;
  start_routine(kTypeInRoutine);
}

void Typing::show(size_t characters) {
  Text* text = textComp.get();
  if (!text) return;
  text->text = message.substr(0, utf8_prefix_bytes(message, characters));
}

Routine Typing::TypeIn() {
  co_await WaitSeconds{startdelay};
  size_t length = utf8_length(message);
  // The bound is inclusive because step 0 shows the empty text: "Hi" takes three steps, "", "H"
  // and "Hi", each with a click.
  for (size_t i = 0; i <= length; ++i) {
    show(i);
    if (AudioSource* click = source.get()) click->play();
    co_await WaitSeconds{typingDelay};
  }
}

Routine Typing::TypeOff() {
  // The test runs before the decrement, so the body sees length down to 0 and the unsigned counter
  // ends the loop without another pass.
  for (size_t i = utf8_length(message) + 1; i-- > 0;) {
    show(i);
    co_await WaitSeconds{typingDelay};
  }
}

Routine Typing::clearText() {
  co_await WaitSeconds{kClearDelay};
  if (GameObject* parent = game_object().parent().get()) {
    parent->set_active(false);
  } else {
    Log::info("Typing on " + game_object().name + " has no parent to hide");
  }
  if (Text* text = get_component<Text>()) text->text.clear();
  stop_routine(kClearTextRoutine);
}

}  // namespace rr
