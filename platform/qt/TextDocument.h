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

// The font of a name and size in points; an empty name or a size of 0 keeps the default's.
QFont ViewerFont(const std::string& name, int size, const QFont& fallback);

}  // namespace zantrel
