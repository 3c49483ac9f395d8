/*
 * Works out where a part's files live: the blades folder under the program folder, a part folder
 * named by the zone's part number, and files inside that folder. Every name is checked by
 * SafeFolderName before it is joined, so each joined path stays inside its parent. PartFile goes
 * through PartFolder, so a bad part number stops it before the file name is even checked. The
 * configured blades folder starts equal to the local one, and the two probes report whether it
 * sits on a remote drive and whether it exists.
 */
#include "bladefiles/BladeContext.h"

#include <filesystem>
#include <system_error>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Lang.h"
#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "platform/Drives.h"

namespace zantrel {

BladeContext::BladeContext(Zones& z) : zones(z) {
  localBlades = JoinPath(Ctx().programFolder.string(), "blades");
  configuredBlades = localBlades;
}

// The checks run on the trimmed name, so " .. " is refused like "..", and "a..b" is refused as
// well because any ".." inside the name is rejected.
bool SafeFolderName(const std::string& name) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
  if (trimmed.find("..") != std::string::npos) return false;
  if (trimmed.find('/') != std::string::npos || trimmed.find('\\') != std::string::npos)
    return false;
  // "C:x" would be read as a drive-relative path on Windows.
  return trimmed.find(':') == std::string::npos;
}

std::optional<std::string> BladeContext::PartFolder() const {
  const std::string& part = Zone().PartNo;
  if (!SafeFolderName(part)) {
    DebugLog(Translate("Part number") + " \"" + part + "\" " +
                 Translate("cannot be used: it names no folder inside the blades folder") + ".",
             0, true);
    return std::nullopt;
  }
  // The trimmed part number is joined, so "P12 " and "P12" give the same folder.
  return JoinPath(localBlades, Trim(part));
}

std::optional<std::string> BladeContext::PartFile(const std::string& name) const {
  auto folder = PartFolder();
  if (!folder) return std::nullopt;
  if (!SafeFolderName(name)) {
    DebugLog(Translate("File name") + " \"" + name + "\" " +
                 Translate("cannot be used: it names no file inside the part folder") + ".",
             0, true);
    return std::nullopt;
  }
  return JoinPath(*folder, name);
}

bool BladeContext::ConfiguredOnNetwork() const {
  Drives* drives = Ctx().platform.drives;
  // Having no drives service, or an empty configured folder, counts as not being on a network
  // drive.
  if (drives == nullptr || configuredBlades.empty()) return false;
  return drives->TypeOf(configuredBlades) == DriveType::Remote;
}

bool BladeContext::ConfiguredReachable() const {
  std::error_code error;
  // This is the error_code overload of exists, so an unreadable path gives false instead of
  // throwing.
  return std::filesystem::exists(NativePath(configuredBlades), error);
}

}  // namespace zantrel
