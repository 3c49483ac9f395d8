#pragma once
// The formatted document of a report as the viewer shows it and the printer prints it: rich
// text with its own formats, plain text in the base font.
#include <QFont>
#include <QTextDocument>
#include <memory>
#include <string>

namespace zantrel {

// The base font is the viewer's; rich text's own fonts and sizes take precedence over it.
void FillTextDocument(QTextDocument& document, const std::string& content, bool rich,
                      const QFont& base);

// The one fixed-pitch font of the viewer and of every printout, whatever fonts are installed:
// the named family when it is installed and fixed pitch, else Courier New, else the system's
// fixed font, else the first installed fixed-pitch family. A size of 0 or less keeps 10 points.
QFont ReportFont(const std::string& name, int size);

}  // namespace zantrel
