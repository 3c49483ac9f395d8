#include "platform/qt/TextDocument.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/qt/QtText.h"
#include "platform/rtf/CodePage.h"
#include "platform/rtf/RtfRichText.h"

namespace zantrel {

namespace {

QString Decode(const std::string& bytes, int codePage) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  for (unsigned char c : bytes) {
    const auto code = CodePageToUnicode(c, codePage);
    text.append(code ? QString::fromUcs4(&*code, 1) : QString(QChar(char16_t(c))));
  }
  return text;
}

// Paragraphs end in CR LF or LF; a form feed would not print as anything useful.
QString Lines(QString text) {
  text.replace("\r\n", "\n").replace('\r', '\n').replace('\f', '\n');
  return text;
}

// The line end of the last line starts no empty paragraph of its own.
void DropLastLineEnd(QTextDocument& document) {
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  if (end.block().length() == 1 && document.blockCount() > 1) end.deletePreviousChar();
}

// Left to the font configuration, a missing family may become one whose letters differ in width
// (deviation bars stop lining up) and the printer may embed yet another one.
bool InstalledFixedPitch(const QString& family) {
  return !family.isEmpty() && QFontDatabase::hasFamily(family) &&
         QFontDatabase::isFixedPitch(family);
}

QString FixedFamily(const QString& wanted) {
  for (const QString& family : {wanted, QStringLiteral("Courier New")})
    if (InstalledFixedPitch(family)) return family;
  const QFontInfo system(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  if (system.fixedPitch() && InstalledFixedPitch(system.family())) return system.family();
  for (const QString& family : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(family) && InstalledFixedPitch(family)) return family;
  return system.family();
}

}  // namespace

QFont ReportFont(const std::string& name, int size) {
  QFont font(FixedFamily(ToQString(name)));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(size > 0 ? size : 10);
  return font;
}

void FillTextDocument(QTextDocument& document, const std::string& content, bool rich,
                      const QFont& base) {
  document.clear();
  document.setDefaultFont(base);
  document.setDocumentMargin(0);
  QTextCursor cursor(&document);
  QTextCharFormat plain;
  plain.setFont(base);
  cursor.setCharFormat(plain);
  if (!rich || !IsRtf(content)) {
    cursor.insertText(Lines(ToQString(content)), plain);
    DropLastLineEnd(document);
    return;
  }
  const RtfFormatted formatted = RtfToFormatted(content);
  for (size_t i = 0; i < formatted.runs.size(); ++i) {
    const RtfRun& run = formatted.runs[i];
    const size_t end =
        i + 1 < formatted.runs.size() ? formatted.runs[i + 1].start : formatted.text.size();
    QTextCharFormat format = plain;
    // A family the machine lacks becomes the base font, not the font configuration's guess.
    if (!run.font.empty() && QFontDatabase::hasFamily(ToQString(run.font)))
      format.setFontFamilies({ToQString(run.font)});
    if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    cursor.insertText(
        Lines(Decode(formatted.text.substr(run.start, end - run.start), formatted.codePage)),
        format);
  }
  DropLastLineEnd(document);
}

}  // namespace zantrel
