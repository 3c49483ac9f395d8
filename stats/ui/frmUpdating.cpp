/*
 * Builds the small tool window shown while results are stored: a title naming the part and serial,
 * one fixed-size status label, shown without activation and refusing focus.
 */
#include "stats/ui/frmUpdating.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace zantrel::stats {

frmUpdating::frmUpdating(const std::string& part, const std::string& serial)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmUpdating");
  // It only tells; the operator's keyboard (a scanner) stays in the console.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  // With an empty part the title carries only the serial, e.g. "Updating Database: S7"; otherwise
  // it is part, a space, then serial.
  setWindowTitle(ToQString("Updating Database: " + (part.empty() ? serial : part + " " + serial)));
  auto* label = new QLabel(tr("Storing the results in the statistics database..."), this);
  label->setObjectName("lblStatus");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  setFixedSize(420, 60);
}

}  // namespace zantrel::stats
