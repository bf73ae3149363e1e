// A tiny scene list for the driver's tests: "Alpha" (position 0) holds one Desk with a field of
// every kind the driver reads and buttons in each state; "Beta" holds a plain object; "Twins"
// holds two active Desks.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"

namespace rr::scenario::testing {

class Desk : public ComponentOf<Desk> {
 public:
  static constexpr const char* kTypeName = "Desk";
  // Ties names to members. The string "Add" in a button's binding and "Hello" in Later refer to
  // the operations by the names given here, so a renamed entry has to be changed there as well.
  static void describe(TypeBuilder<Desk>& t) {
    t.op("Hello", &Desk::Hello)
        .op("Echo", &Desk::Echo)
        .op("Add", &Desk::Add)
        .op("Scale", &Desk::Scale)
        .op("Toggle", &Desk::Toggle)
        .op("Later", &Desk::Later)
        .op("GoBeta", &Desk::GoBeta)
        .op("RemoveSelf", &Desk::RemoveSelf)
        .op("OpenSite", &Desk::OpenSite)
        .op("Quit", &Desk::Quit)
        .op("Roll", &Desk::Roll)
        .op("Chatter", &Desk::Chatter);
    t.field("count", &Desk::count)
        .field("speed", &Desk::speed)
        .field("ready", &Desk::ready)
        .field("label", &Desk::label)
        .field("items", &Desk::items)
        .field("title", &Desk::title)
        .field("button", &Desk::button)
        .field("hidden_button", &Desk::hidden_button)
        .field("locked_button", &Desk::locked_button)
        .field("slider", &Desk::slider)
        .field("nothing", &Desk::nothing);
  }

  int32_t count = 0;
  float speed = 0;
  bool ready = false;
  std::string label;
  std::vector<int32_t> items;
  // build_alpha sets all of these but nothing, which stays empty and so gives a reference field
  // that leads to no object.
  ObjectRef title, button, hidden_button, locked_button, slider, nothing;

  void Hello() { Log::info("hello"); }
  void Echo(std::string s) { Log::info("echo: " + s); }
  // Logs the new total and not the amount added: two clicks on a button bound to 10 log 10 and
  // then 20.
  void Add(int32_t n) {
    count += n;
    Log::info("count: " + std::to_string(count));
  }
  void Scale(float f) { speed = f; }
  void Toggle(bool b) { ready = b; }
  // Only schedules Hello, so its log line is not there yet when this operation returns.
  void Later() { invoke("Hello", 1.5f); }
  // Replaces the scene while this component's own operation runs.
  void GoBeta() {
    engine().load_scene("Beta");
    // Writes to this component after asking for another scene, so the component has to stay alive
    // until its running operation has ended.
    label = "after load";
    Log::info("went to beta");
  }
  void RemoveSelf() {
    engine().destroy(object_ref());
    // Reads the object's name after destroy, which relies on the object remaining readable until
    // the operation returns.
    Log::info("removing " + game_object().name);
  }
  void OpenSite() { engine().device().open_url("https://example.org/page?a=1&b=2"); }
  void Quit() { engine().device().quit(); }
  // Each call draws a new number and so moves the engine's generator on for whatever draws next.
  void Roll() { Log::info("roll: " + std::to_string(engine().random().next_u64())); }
  void Chatter() {
    // The lines are numbered from 1 to 20, so a missing or misplaced one can be told from the log.
    for (int i = 1; i <= 20; ++i) Log::info("chatter " + std::to_string(i));
  }
};

// Makes a button that adds 10 to the desk's count when clicked. The two flags are independent: a
// button may be shown but locked, or usable but hidden.
inline ObjectRef make_button(Engine& e, const std::string& name, Desk& desk, bool interactable,
                             bool active) {
  ObjectRef b = e.create_object(name);
  Button& button = b->add_component<Button>();
  button.interactable = interactable;
  button.on_click.push_back(Binding::call(desk.ref(), "Add", Value{int32_t{10}}));
  ObjectRef label = e.create_object(name + " label", b);
  label->add_component<Text>().text = name + " text";
  // Switches off the button alone. The label is its child and is hidden through it, while its own
  // active flag stays as it was.
  b->set_active(active);
  return b;
}

inline void build_alpha(Engine& e) {
  ObjectRef o = e.create_object("desk");
  // This reference is used to the end of the function while more objects and components are
  // created, so a component must not move in memory once it is added.
  Desk& d = o->add_component<Desk>();
  // These differ from the members' defaults, so a read that returns a default shows up. count and
  // ready keep theirs, 0 and false.
  d.items = {4, 8, 15};
  d.speed = 2.5f;
  d.label = "a label";
  ObjectRef title = e.create_object("title");
  title->add_component<Text>().text = "Level 1";
  d.title = title;
  d.button = make_button(e, "go", d, true, true);
  d.hidden_button = make_button(e, "hidden", d, true, false);
  d.locked_button = make_button(e, "locked", d, false, true);
  ObjectRef s = e.create_object("volume");
  s->add_component<Slider>().interactable = false;
  d.slider = s;
  ObjectRef panel = e.create_object("panel");
  // Left active itself under a panel that is switched off below, so its own state and its state in
  // the hierarchy differ.
  e.create_object("panel child", panel);
  panel->set_active(false);
}

inline void install_test_scenes(Engine& e) {
  SceneList& list = e.scene_list();
  // Empties the list first, so that Alpha gets position 0 whatever was registered before.
  list.clear();
  list.add("Alpha", build_alpha);
  list.add("Beta", [](Engine& en) { en.create_object("beta"); });
  // With two Desks in one scene, the type alone does not say which is meant; the object names left
  // and right do.
  list.add("Twins", [](Engine& en) {
    en.create_object("left")->add_component<Desk>();
    en.create_object("right")->add_component<Desk>();
  });
  list.add_alias("A", "Alpha");
}

}  // namespace rr::scenario::testing
