#pragma once
// The statistics program's window while it writes: "Updating Database: <part> <serial>", the
// title the console waits on after a routine.
#include <QWidget>
#include <string>

namespace zantrel::stats {

class frmUpdating : public QWidget {
  Q_OBJECT

 public:
  frmUpdating(const std::string& part, const std::string& serial);
};

}  // namespace zantrel::stats
