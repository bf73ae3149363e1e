/*
 * Answers ad requests from a script: first the queue for that format and ad unit, then the
 * fallback. The base class consults the script as its policy while this class fills the same
 * object through script_, so an answer must be pushed before the request that is to take it.
 */
#include "platform/ads_sdk/scripted_ads_sdk.hpp"

namespace rr {

class ScriptedAdsSdk::Script : public LocalAdPolicy {
 public:
  LocalAnswer answer(LocalAdFormat format, const std::string& ad_unit_id) override {
    auto it = queues.find({format, ad_unit_id});
    // A used-up queue stays in the map, so an empty one counts as absent.
    if (it == queues.end() || it->second.empty()) return fallback;
    LocalAnswer a = std::move(it->second.front());
    it->second.pop_front();
    return a;
  }

  std::map<std::pair<LocalAdFormat, std::string>, std::deque<LocalAnswer>> queues;
  LocalAnswer fallback;
};

ScriptedAdsSdk::ScriptedAdsSdk() : ScriptedAdsSdk(std::make_shared<Script>()) {}

// The base is initialised first and gets a copy of the pointer; only then is it moved into
// script_.
ScriptedAdsSdk::ScriptedAdsSdk(std::shared_ptr<Script> script)
    : LocalAdsSdk(script), script_(std::move(script)) {
  set_adapters({{kDefaultAdapterName, {SdkAdapterState::Ready, kDefaultAdapterDescription}}});
}

void ScriptedAdsSdk::push_answer(LocalAdFormat format, const std::string& ad_unit_id,
                                 LocalAnswer answer) {
  if (!answer.fill && answer.failure_text.empty()) answer.failure_text = kDefaultFailureText;
  script_->queues[{format, ad_unit_id}].push_back(std::move(answer));
}

void ScriptedAdsSdk::set_default_answer(LocalAnswer answer) {
  if (!answer.fill && answer.failure_text.empty()) answer.failure_text = kDefaultFailureText;
  script_->fallback = std::move(answer);
}

size_t ScriptedAdsSdk::queued_answers(LocalAdFormat format, const std::string& ad_unit_id) const {
  auto it = script_->queues.find({format, ad_unit_id});
  return it == script_->queues.end() ? 0 : it->second.size();
}

void ScriptedAdsSdk::add_adapter(const std::string& class_name, SdkAdapterStatus status) {
  // The first call starts from an empty list, which drops the default adapter. A repeated name is
  // appended again, not replaced.
  SdkAdapterStatusMap list = adapters_scripted_ ? adapters() : SdkAdapterStatusMap{};
  list.emplace_back(class_name, std::move(status));
  adapters_scripted_ = true;
  set_adapters(std::move(list));
}

}  // namespace rr
