#include "reports/ui/frmShow.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "platform/qt/TextDocument.h"

namespace zantrel {

frmShow::frmShow(QWidget* parent) : QDialog(parent) {
  setObjectName("frmShow");
  setWindowTitle("Data");
  // Layouts keep the text area filling the window and the buttons in their corner on resize.
  auto* layout = new QVBoxLayout(this);
  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
  layout->addWidget(RichTextBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdPrint = new QPushButton("Print", this);
  cmdPrint->setObjectName("cmdPrint");
  cmdClose = new QPushButton("Close", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  resize(900, 650);

  connect(cmdClose, &QPushButton::clicked, this, [this] {
    if (commands_) commands_->cmdClose_Click();
    accept();
  });
  connect(cmdPrint, &QPushButton::clicked, this, [this] {
    if (commands_) commands_->cmdPrint_Click();
  });
}

void frmShow::reject() {
  if (commands_) commands_->cmdClose_Click();
  QDialog::reject();
}

void frmShow::Bind(const ViewerContents& contents) {
  setWindowTitle(PathToQString(contents.caption));
  const QFont font = ViewerFont(contents.fontName, contents.fontSize, RichTextBox1->font());
  RichTextBox1->setFont(font);
  FillTextDocument(*RichTextBox1->document(), contents.content, contents.rich, font);
  // The filling carries the box's cursor to the end; the operator reads from the top.
  RichTextBox1->moveCursor(QTextCursor::Start);
}

void frmShow::ShowModal(const ViewerContents& contents, ViewerCommands& commands) {
  Bind(contents);
  ViewerCommands* outer = commands_;
  commands_ = &commands;
  // A loop of its own rather than exec(): the analysis monitor's timer may show the next
  // report from inside the loop of one the operator has just closed, before that loop has
  // returned, and exec() refuses to run twice (the report would never be on screen).
  QEventLoop loop;
  const auto closed = connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  setWindowModality(Qt::ApplicationModal);
  show();
  loop.exec(QEventLoop::DialogExec);
  disconnect(closed);
  commands_ = outer;
}

}  // namespace zantrel
