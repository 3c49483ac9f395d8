#pragma once
// Settings the options and Measure read at the moment they need them: the text of a key of the
// settings file in force ("1" for ON, "0" for OFF), and the key as a number.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Context.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "foundation/StringM.h"

namespace zantrel {

inline std::string Setting(std::string_view key) {
  return ReadIniKey(Ctx().SettingsFile(), key);
}

// The key's value when it is a number; empty or text gives nullopt.
inline std::optional<double> SettingNumber(std::string_view key) {
  return ToDouble(Trim(Setting(key)));
}

}  // namespace zantrel
