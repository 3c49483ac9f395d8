#pragma once
// Multi-bladed rotors: the rotor file of a part, the zone's blade list and the blade selection
// window frmMBR as logic.
#include <optional>
#include <string>
#include <vector>

#include "bladefiles/BladeContext.h"

namespace zantrel {

// <local blades>/<part>/<part>.mbr of the zone's part; nullopt when the part names no folder.
std::optional<std::string> RotorFile(const BladeContext& blade, int zone);
// MbrBlades of the zone = 1 .. number of rotor-file lines, when MBR is on and the file exists.
void PresetRotorBlades(BladeContext& blade, int zone);

// frmMBR "Select Blade(s) to Inspect": works on gzone.
class MbrSelection {
 public:
  explicit MbrSelection(BladeContext& blade) : blade_(blade) {}

  // lstBlades: the rotor file's lines as written; a line that is no whole number cannot be
  // chosen.
  struct Entry {
    std::string text;
    bool selectable = true;
    bool selected = false;
  };
  std::vector<Entry> lstBlades;
  bool open = false;

  // Fills the list from the rotor file, preselecting the zone's current blades (all when it has
  // none).
  void Form_Load();
  void cmdAll_Click();
  void cmdNone_Click();
  // The zone's blades become the selected entries in list order (absent when none).
  void cmdOK_Click();
  // Closes; the zone keeps its blades.
  void cmdCancel_Click();
  void Select(int entry, bool selected);

 private:
  BladeContext& blade_;
};

// Shows frmMBR modally; the window's buttons end the modal loop. Tests script it.
class MbrView {
 public:
  virtual ~MbrView() = default;
  virtual void ShowModal(MbrSelection& form) = 0;
};

}  // namespace zantrel
