/*
 * Looks at the stored type before the value, because one key can hold either an on/off integer or
 * a slider's float.
 */
#include "flow/settings/stored_volume.hpp"

#include "platform/engine/preference_store.hpp"

namespace rr {

float stored_volume(const PreferenceStore& prefs, std::string_view key) {
  switch (prefs.type_of(key)) {
    case PreferenceStore::Type::Float:
      return prefs.get_float(key);
    case PreferenceStore::Type::Int:
      return prefs.get_int(key) == 1 ? 0.0f : 1.0f;
    case PreferenceStore::Type::Missing:
    case PreferenceStore::Type::Text:
      break;
  }
  // Text under the key counts as no setting.
  return 1.0f;
}

}  // namespace rr
