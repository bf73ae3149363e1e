/*
 * Copies one preference out of the store and back through the getter and setter of its stored
 * type. Both directions switch on that type, so a type added to the store needs a case in each.
 */
#include "flow/settings/stored_setting.hpp"

namespace rr {

// Only the field matching the type is filled; the others keep their defaults and must not be read.
StoredSetting StoredSetting::read(const PreferenceStore& prefs, std::string_view key) {
  StoredSetting s;
  s.type = prefs.type_of(key);
  switch (s.type) {
    case PreferenceStore::Type::Int:
      s.int_value = prefs.get_int(key);
      break;
    case PreferenceStore::Type::Float:
      s.float_value = prefs.get_float(key);
      break;
    case PreferenceStore::Type::Text:
      s.text = prefs.get_string(key);
      break;
    case PreferenceStore::Type::Missing:
      break;
  }
  return s;
}

void StoredSetting::write_back(PreferenceStore& prefs, std::string_view key,
                               int32_t missing_as) const {
  switch (type) {
    case PreferenceStore::Type::Int:
      prefs.set_int(key, int_value);
      break;
    case PreferenceStore::Type::Float:
      prefs.set_float(key, float_value);
      break;
    case PreferenceStore::Type::Text:
      prefs.set_string(key, text);
      break;
    case PreferenceStore::Type::Missing:
      // The key does not become missing again: an integer takes its place.
      prefs.set_int(key, missing_as);
      break;
  }
}

}  // namespace rr
