#include "reports/ui/frmShow.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TextDocument.h"
#include "reports/ui/OwnModalLoop.h"

namespace zantrel {

frmShow::frmShow(QWidget* parent) : QDialog(parent) {
  setObjectName("frmShow");
  setWindowTitle(ToQString(Translate("Data")));
  // Layouts keep the text area filling the window and the buttons in their corner on resize.
  auto* layout = new QVBoxLayout(this);
  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
  layout->addWidget(RichTextBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdPrint = new QPushButton(ToQString(Translate("Print")), this);
  cmdPrint->setObjectName("cmdPrint");
  cmdClose = new QPushButton(ToQString(Translate("Close")), this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);
  cmdPlot = new QPushButton(ToQString(Translate("Plot")), this);
  cmdPlot->setObjectName("cmdPlot");
  cmdPlot->hide();
  buttons->addWidget(cmdPlot);
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdClose);
  layout->addLayout(buttons);
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  layout->addWidget(lblStatus_);
  resize(900, 650);

  connect(cmdClose, &QPushButton::clicked, this, [this] {
    if (commands_) commands_->cmdClose_Click();
    accept();
  });
  connect(cmdPlot, &QPushButton::clicked, this, [this] {
    if (openPlot && !plot_.empty()) openPlot(plot_);
  });
  connect(cmdPrint, &QPushButton::clicked, this, [this] {
    if (commands_) commands_->cmdPrint_Click();
  });
}

void frmShow::ShowStatus(const std::string& text) {
  lblStatus_->setText(ToQString(text));
}

void frmShow::reject() {
  if (commands_) commands_->cmdClose_Click();
  QDialog::reject();
}

void frmShow::Bind(const ViewerContents& contents) {
  setWindowTitle(PathToQString(contents.caption));
  plot_ = plotOf ? plotOf(contents.caption) : "";
  cmdPlot->setVisible(!plot_.empty());
  lblStatus_->clear();
  const QFont font = ReportFont(contents.fontName, contents.fontSize);
  RichTextBox1->setFont(font);
  FillTextDocument(*RichTextBox1->document(), contents.content, contents.rich, font);
  // The filling carries the box's cursor to the end; the operator reads from the top.
  RichTextBox1->moveCursor(QTextCursor::Start);
}

void frmShow::ShowModal(const ViewerContents& contents, ViewerCommands& commands) {
  Bind(contents);
  ViewerCommands* outer = commands_;
  commands_ = &commands;
  // The analysis monitor's timer may show the next report from inside the loop of one the
  // operator has just closed.
  ShowInOwnLoop(*this);
  commands_ = outer;
}

}  // namespace zantrel
