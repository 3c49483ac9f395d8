#pragma once
// One control of a window as logic sees it: a drop-down list, a field, a label, a frame, a
// button or a menu item. The window copies these fields to its widget and back.
#include <string>
#include <vector>

namespace zantrel {

struct Control {
  std::string name;                  // the widget's objectName, "comboBlade(2)" in an array
  std::string text;                  // list or field text; caption of a label, frame or item
  std::vector<std::string> entries;  // a list's entries
  bool enabled = true;
  bool visible = true;
  bool checked = false;  // menu items
  std::string tag;       // "Visible" or "Invisible" once SetVisible has run
  bool literal = false;  // the caption is shown as it is: data, or translated already

  Control() = default;
  Control(std::string objectName, std::string caption = "")
      : name(std::move(objectName)), text(std::move(caption)) {}
};

// The objectName of element index of a control array: "comboBlade(2)".
inline std::string ArrayName(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}

}  // namespace zantrel
