// A second program for the platform tests: publishes windows, reports its arguments, asks
// questions in an unattended run.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Operator.h"
#include "platform/qt/FileWindowRegistry.h"
#include "platform/qt/ProgramPlatform.h"
#include "platform/qt/PublishedWindow.h"

using namespace zantrel;

namespace {

// window <folder> <class> <title>: shows a published window until another program closes it.
int Window(int argc, char** argv) {
  QApplication app(argc, argv);
  FileWindowRegistry registry{std::filesystem::path(argv[2])};
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(argv[4]));
  window.setProperty("windowClass", QString::fromUtf8(argv[3]));
  new PublishedWindow(&window, registry);
  window.show();
  std::cout << PublishedWindow::Of(&window)->Handle() << std::endl;
  const int code = app.exec();
  std::cout << "closed" << std::endl;
  return code;
}

// vanish <folder>: publishes a window and ends without withdrawing it, as a crash would.
int Vanish(char** argv) {
  auto* registry = new FileWindowRegistry(std::filesystem::path(argv[2]));
  std::cout << registry->Publish("Vanishing", "Gone soon") << std::endl;
  std::_Exit(0);
}

// args <file> <arg>...: writes the working folder and each argument to the file, one a line.
int Args(int argc, char** argv) {
  std::ofstream out(argv[2], std::ios::binary);
  char cwd[4096] = {};
  out << (getcwd(cwd, sizeof cwd) ? cwd : "") << '\n';
  for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
  return 0;
}

// ask: a program that asks one question at start (inside a handler that catches everything)
// and one from its event loop, and reports its unattended environment.
int Ask(int argc, char** argv) {
  return RunProgram(argc, argv, "Probe", [](ProgramPlatform& program) {
    const char* script = std::getenv("ZANTREL_OPERATOR_SCRIPT");
    const char* unattended = std::getenv("ZANTREL_UNATTENDED");
    std::cout << "script=" << (script ? script : "") << std::endl;
    std::cout << "unattended=" << (unattended ? unattended : "") << std::endl;
    Operator& op = *program.Services().op;
    try {
      const bool yes = op.YesNo("First question?", "Probe");
      std::cout << "first=" << (yes ? "Yes" : "No") << std::endl;
    } catch (const std::exception&) {
      std::cout << "swallowed" << std::endl;
    }
    QTimer::singleShot(0, [&op] {
      const bool ok = op.OkCancel("Second question?", "Probe");
      std::cout << "second=" << (ok ? "OK" : "Cancel") << std::endl;
      QApplication::exit(0);
    });
    return QApplication::exec();
  });
}

void Say(const QString& line) {
  std::cout << line.toStdString() << std::endl;
}

template <class T>
T* Named(QWidget* parent, const char* name) {
  auto* control = new T(parent);
  control->setObjectName(name);
  parent->layout()->addWidget(control);
  return control;
}

// Reports clicks on a picture and opens the pop-up menu of a right click.
class PictureEvents : public QObject {
 public:
  PictureEvents(QObject* parent, QMenu* popup) : QObject(parent), popup_(popup) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      Say(watched->objectName() + " clicked");
    if (event->type() == QEvent::ContextMenu) {
      QAction* chosen = popup_->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      Say("popup chose " + (chosen ? chosen->objectName() : QString("nothing")));
      return true;
    }
    return false;
  }

 private:
  QMenu* popup_;
};

// form: a window with named controls for the operator script's actions. Every change is
// reported on stdout; cmdExit reports the final state and ends the program.
int Form(int argc, char** argv) {
  return RunProgram(argc, argv, "Form", [](ProgramPlatform& program) {
    Operator& op = *program.Services().op;
    QWidget main;
    main.setObjectName("frmMain");
    main.setWindowTitle("Scripted Form");
    new QVBoxLayout(&main);
    auto* bar = new QMenuBar(&main);
    main.layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu("File");
    file->setObjectName("mnuFile");
    QAction* hello = file->addAction("Hello");
    hello->setObjectName("mnuHello");
    QObject::connect(hello, &QAction::triggered, [] { Say("mnuHello triggered"); });
    QAction* hiddenItem = file->addAction("Hidden");
    hiddenItem->setObjectName("mnuHidden");
    hiddenItem->setVisible(false);

    auto* combo = Named<QComboBox>(&main, "comboBlade(2)");
    combo->addItems({"A123", "B456 rev 2"});
    QObject::connect(combo, &QComboBox::activated,
                     [combo](int i) { Say("comboBlade(2) activated " + combo->itemText(i)); });
    QObject::connect(combo, &QComboBox::currentIndexChanged,
                     [](int i) { Say("comboBlade(2) index " + QString::number(i)); });
    auto* serial = Named<QLineEdit>(&main, "txtSerial");
    serial->setText("old");
    QObject::connect(serial, &QLineEdit::textEdited, [](const QString& t) { Say("edited " + t); });
    QObject::connect(serial, &QLineEdit::returnPressed,
                     [serial] { Say("Enter in txtSerial: " + serial->text()); });
    // A field checked when it is left, as the part counters are.
    auto* count = Named<QLineEdit>(&main, "txtCount");
    QObject::connect(count, &QLineEdit::editingFinished,
                     [count] { Say("txtCount left: " + count->text()); });
    auto* plot = Named<QCheckBox>(&main, "chkPlot");
    QObject::connect(plot, &QCheckBox::clicked,
                     [](bool on) { Say(QString("chkPlot clicked ") + (on ? "on" : "off")); });
    auto* printOn = Named<QRadioButton>(&main, "optPrintOn(1)");
    auto* printOff = Named<QRadioButton>(&main, "optPrintOff(1)");
    printOn->setChecked(true);
    QObject::connect(printOff, &QRadioButton::clicked, [] { Say("optPrintOff(1) clicked"); });
    auto* sections = Named<QListWidget>(&main, "lstSections");
    sections->setSelectionMode(QAbstractItemView::MultiSelection);
    sections->addItems({"S1", "S2", "S3", "S4"});
    auto* features = Named<QListWidget>(&main, "lstFeatures");
    for (const char* f : {"F1", "F2", "F3"}) {
      auto* item = new QListWidgetItem(f, features);
      item->setCheckState(f == std::string("F1") ? Qt::Checked : Qt::Unchecked);
    }
    auto* picture = Named<QLabel>(&main, "picProbe");
    picture->setText("probe");
    auto* popup = new QMenu(&main);
    popup->setObjectName("mnuPopup");
    popup->addAction("Copy")->setObjectName("mnuCopy");
    popup->addAction("Paste")->setObjectName("mnuPaste");
    picture->installEventFilter(new PictureEvents(picture, popup));
    Named<QPushButton>(&main, "cmdHidden")->hide();
    Named<QPushButton>(&main, "cmdDisabled")->setEnabled(false);

    // A question, then a modal options window with a field and its own buttons.
    auto* options = Named<QPushButton>(&main, "cmdOptions");
    QObject::connect(options, &QPushButton::clicked, [&op, &main] {
      if (!op.YesNo("Open the options?", "Form")) return Say("options declined");
      QDialog dialog(&main);
      dialog.setObjectName("frmOptions");
      new QVBoxLayout(&dialog);
      auto* name = Named<QLineEdit>(&dialog, "txtName");
      auto* ok = Named<QPushButton>(&dialog, "cmdOK");
      QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
      // An Exit of its own, which is not the program's.
      auto* exit = Named<QPushButton>(&dialog, "cmdExit");
      QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::reject);
      const int result = dialog.exec();
      Say("options " + QString(result == QDialog::Accepted ? "accepted" : "cancelled") +
          " name=" + name->text());
      op.Message("Options saved.", "Form");
    });

    // Analyses that finish one by one, for "wait analyses".
    auto pending = std::make_shared<int>(0);
    program.SetAnalysesPending([pending] { return *pending > 0; });
    auto* analyse = Named<QPushButton>(&main, "cmdAnalyse");
    QObject::connect(analyse, &QPushButton::clicked, [pending] {
      *pending = 3;
      for (int i = 1; i <= 3; ++i)
        QTimer::singleShot(100 * i, [pending] {
          if (--*pending == 0) Say("analyses done");
        });
    });

    // Work started by a timer that waits while processing events: no action may cut in.
    auto* later = Named<QPushButton>(&main, "cmdLater");
    QObject::connect(later, &QPushButton::clicked, [] {
      QTimer::singleShot(0, [] {
        QEventLoop wait;
        QTimer::singleShot(300, &wait, &QEventLoop::quit);
        wait.exec();
        Say("later done");
      });
    });

    auto* exitButton = Named<QPushButton>(&main, "cmdExit");
    QObject::connect(exitButton, &QPushButton::clicked, [=] {
      QStringList picked;
      for (auto* item : sections->selectedItems()) picked << item->text();
      for (int i = 0; i < features->count(); ++i)
        if (features->item(i)->checkState() == Qt::Checked) picked << features->item(i)->text();
      Say("exit: blade=" + combo->currentText() + " serial=" + serial->text() +
          " plot=" + (plot->isChecked() ? "on" : "off") +
          " printOff=" + (printOff->isChecked() ? "1" : "0") + " sections=" + picked.join(","));
      QApplication::exit(0);
    });
    if (std::getenv("FORM_NO_EXIT")) exitButton->setObjectName("cmdQuit");

    main.show();
    program.StartScript();
    const int code = QApplication::exec();
    Say("event loop ended");
    return code;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "window" && argc == 5) return Window(argc, argv);
  if (mode == "vanish" && argc == 3) return Vanish(argv);
  if (mode == "args" && argc >= 3) return Args(argc, argv);
  if (mode == "ask") return Ask(argc, argv);
  if (mode == "form") return Form(argc, argv);
  std::cerr << "usage: PlatformHelper window|vanish|args|ask|form ..." << std::endl;
  return 64;
}
