#pragma once
// Statistics fields: a settings definition "NAME Label words" gives a field's tag, its label
// and its list file NAME.lst (the part folder's copy first, else the program folder's).
#include <string>

#include "bladefiles/BladeContext.h"
#include "workflow/Control.h"

namespace zantrel {

// Sets the list's tag and the label's caption (its text) from the definition and fills the list
// from the field's list file.
void loadStat(BladeContext& blade, Control& label, Control& list, const std::string& definition);
// Fills the list from the file and puts the first entry into its text; a missing file leaves
// the list as it is.
void PopList(Control& list, const std::string& path);
// Whether the entry is acceptable; tells the operator why not.
bool ValidateCombo(const Control& list);

}  // namespace zantrel
