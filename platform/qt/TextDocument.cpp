#include "platform/qt/TextDocument.h"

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

}  // namespace

QFont ViewerFont(const std::string& name, int size, const QFont& fallback) {
  QFont font = fallback;
  if (!name.empty()) font.setFamily(ToQString(name));
  if (size > 0) font.setPointSize(size);
  font.setStyleHint(QFont::TypeWriter);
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
    if (!run.font.empty()) format.setFontFamilies({ToQString(run.font)});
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
