#pragma once
// The state of one window control as logic sees it: what a view shows and the operator edits.
#include <string>
#include <vector>

namespace zantrel {

struct Control {
  bool visible = true;
  bool enabled = true;
  std::string tip;  // tool tip text, untranslated
};

// A label, a frame or a button: its caption and tag.
struct LabelField : Control {
  std::string caption;
  std::string tag;
};

struct CheckField : Control {
  bool checked = false;
  std::string tag;
};

struct TextField : Control {
  std::string text;
};

// A drop-down list with a free text; name is the control's name for logs ("cmbStat(3)").
struct ListField : Control {
  std::string name;
  std::string text;
  std::string tag;
  std::vector<std::string> entries;
};

}  // namespace zantrel
