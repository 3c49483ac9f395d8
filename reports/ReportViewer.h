#pragma once
// The report viewer frmShow as the logic sees it: what it holds, and showing it modally.
#include <string>

namespace zantrel {

// The viewer's font when the settings name none: its rich-text area's own.
inline constexpr const char* kViewerFontName = "Courier New";
inline constexpr int kViewerFontSize = 9;

// What the viewer holds between calls: it is loaded once and keeps its last file.
struct ViewerContents {
  std::string caption = "Data";  // the shown file's full path once one is loaded
  std::string content;           // the file's bytes
  bool rich = false;             // content is rich text (RTF)
  std::string fontName = kViewerFontName;
  int fontSize = kViewerFontSize;  // points
};

// The viewer's buttons, forwarded by the window.
class ViewerCommands {
 public:
  virtual ~ViewerCommands() = default;
  virtual void cmdClose_Click() = 0;
  virtual void cmdPrint_Click() = 0;
};

class ReportViewer {
 public:
  virtual ~ReportViewer() = default;
  // Whether the viewer is on screen (opened by another caller, e.g. a timer).
  virtual bool IsVisible() = 0;
  // Shows the contents until the operator closes the window; its buttons go to the commands.
  virtual void ShowModal(const ViewerContents& contents, ViewerCommands& commands) = 0;
  // A line under the text, e.g. where the file was printed; replaced by the next one.
  virtual void ShowStatus(const std::string& text) = 0;
};

}  // namespace zantrel
