#include "bladefiles/MakeNewPart.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "bladefiles/BladeContext.h"
#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/FileOps.h"
#include "foundation/Lang.h"
#include "geometry/ConvertPts.h"
#include "platform/Operator.h"

namespace zantrel {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(NativePath(path), error);
}

// A chosen file, or nullopt when the dialog was cancelled (it then hands back its preset,
// which names no file).
std::optional<std::string> Choose(const std::string& title, const std::string& filter,
                                  const std::string& folder) {
  const std::string chosen = Trim(OpenFileDlg(title, filter, folder));
  std::error_code error;
  if (chosen.empty() || !fs::is_regular_file(NativePath(chosen), error)) return std::nullopt;
  return chosen;
}

// The part folder, made when missing; nullopt after a message when it cannot be.
std::optional<std::string> PartFolder(const std::string& blades, const std::string& part) {
  if (!SafeFolderName(part)) {
    DebugLog(Translate("Part number") + " \"" + part + "\" " +
                 Translate("cannot be used: it names no folder inside the blades folder") + ".",
             0, true);
    return std::nullopt;
  }
  // A missing blades folder is a folder setting gone wrong (or a network gone), not a place to
  // start a new tree.
  if (Trim(blades).empty() || !IsFolder(blades)) {
    DebugLog(Translate("The blades folder") + " " + blades + " " +
                 Translate("does not exist; the part was not made") + ".",
             0, true);
    return std::nullopt;
  }
  const std::string folder = JoinPath(blades, part);
  if (IsFolder(folder)) {
    DebugLog(Translate("Part directory") + " " + part + " " +
                 Translate("already exists, will use it") + ".",
             0, true);
    return folder;
  }
  std::error_code error;
  fs::create_directory(NativePath(folder), error);
  if (error) {
    DebugLog(Translate("Part directory") + " " + folder + " " + Translate("could not be made") +
                 "." + ErrorText(error),
             0, true, kErrr);
    return std::nullopt;
  }
  return folder;
}

// The nominal file to copy: the chosen one, or what its conversion wrote; nullopt, after a
// message, when the conversion did not finish (a file of the output's name may be an earlier
// conversion's).
std::optional<std::string> Nominal(const std::string& chosen, Progress& progress) {
  const std::string extension = LCase(Extension(chosen));
  bool convert = extension == "pts" || extension == "xyz";
  if (extension == "nom" || extension == "ua") {
    DebugLog("mnuMakePart_Click: No conversion needed (nom or ua)", 0);
  } else if (!convert) {
    Operator* op = Ctx().platform.op;
    convert =
        op &&
        op->YesNo(Translate("Do you want to try to convert this file to a nominal (nom) file?"),
                  Translate("Convert File?"));
  }
  if (!convert) return chosen;
  if (!ConvertPts2(chosen, progress)) {
    DebugLog(Translate("The conversion of") + " " + chosen + " " +
                 Translate("did not finish; no nominal file was copied") + ".",
             0, true);
    return std::nullopt;
  }
  // Only the extension changes: a folder named like it stays as it is.
  return ConvertOutputPath(chosen, "nom");
}

void CopyAs(const std::string& file, const std::string& folder, const std::string& name) {
  FCopy(file, JoinPath(folder, name));
}

}  // namespace

void mnuMakePart(const std::string& configuredBlades, Progress& progress,
                 const std::function<void()>& refill) {
  DebugLog("mnuMakePart_Click: Start", 7);
  Operator* op = Ctx().platform.op;
  const std::string part = Trim(
      op ? op->Input(Translate("Enter the Part Name"), Translate("Part Name"), Translate("NewPart"))
               .value_or("")
         : "");
  const std::optional<std::string> folder =
      part.empty() ? std::nullopt : PartFolder(configuredBlades, part);
  if (folder) {
    const auto nominal = Choose(
        "Select Nominal File",
        Translate("Nominal Files") +
            " (*.nom;*.pts;*.ua;*.xyz;*.txt;*.csv;*.rtf;*.dat)|*.nom;*.pts;*.ua;*.xyz;*.txt;*.csv;"
            "*.rtf;*.dat|" +
            Translate("All Files") + " (*.*)|*.*",
        JoinPath(*folder, ""));
    if (nominal) {
      if (const auto file = Nominal(*nominal, progress))
        CopyAs(*file, *folder, part + "." + Extension(*file));
      const auto tolerance =
          Choose("Select Tolerance File",
                 "Tolerance Files (*.tol;*.te)|*.tol;*.te|All Files (*.*)|*.*", "");
      if (tolerance) {
        CopyAs(*tolerance, *folder, part + "." + Extension(*tolerance));
        const auto operation = Choose(
            "Select Operation File",
            Translate("Operation Files") + " (*.op)|*.op|" + Translate("All Files") + " (*.*)|*.*",
            "");
        if (operation) CopyAs(*operation, *folder, part + ".op");
      }
    }
  }
  if (refill) refill();
  DebugLog("mnuMakePart_Click: End", 7);
}

}  // namespace zantrel
