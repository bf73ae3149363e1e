// One stored setting as it was, its type included, so that it can be written back exactly: a
// volume the slider left as the float 1.0 must not come back as the integer 1, which reads "off".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/preference_store.hpp"

namespace rr {

struct StoredSetting {
  PreferenceStore::Type type = PreferenceStore::Type::Missing;
  int32_t int_value = 0;
  float float_value = 0;
  std::string text;

  static StoredSetting read(const PreferenceStore& prefs, std::string_view key);
  // Writes the value back with its type; a setting that was missing is written as the integer
  // `missing_as`, which the readers take as they take a missing one.
  void write_back(PreferenceStore& prefs, std::string_view key, int32_t missing_as) const;
};

}  // namespace rr
