#pragma once
// The statistics window: part and filters, the capability summary (first page) and the run
// chart of one calculation with its figures; export as CSV and printing. A view over
// StatsWindowModel: it shows the model and forwards the operator's choices.
#include <QWidget>
#include <map>

#include "stats/StatsWindowModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace zantrel::stats {

class RunChartView;

class frmStatistics : public QWidget {
  Q_OBJECT
 public:
  explicit frmStatistics(StatsWindowModel& model, QWidget* parent = nullptr);
  ~frmStatistics() override;

  void cmdExport_Click();
  void cmdPrint_Click();

 private:
  QComboBox* List(const char* name);
  QLineEdit* DateField(const char* name);
  void ShowModel();
  void ShowSummary();
  void ShowFigures();
  QString ChartTitle() const;

  StatsWindowModel& model_;
  bool syncing_ = false;
  QComboBox* cmbPart_;
  QComboBox* cmbOperation_;
  QComboBox* cmbCMM_;
  QComboBox* cmbSerial_;
  QComboBox* cmbOperator_;
  QComboBox* cmbBlade_;
  QComboBox* cmbSection_;
  QComboBox* cmbCalc_;
  QComboBox* cmbMovingMean_;
  QLineEdit* txtFrom_;
  QLineEdit* txtTo_;
  QStackedWidget* pages_;
  QTableWidget* grdSummary_;
  RunChartView* picChart_;
  std::map<std::string, QLabel*> figures_;
  QLabel* lblStatus_;
};

// The figures beside the chart, as label and text ("Cpk", "0.645").
std::vector<std::pair<std::string, std::string>> Figures(const StatsWindowModel& model);
// The columns of a summary line and their texts.
const std::vector<std::string>& SummaryColumns();
std::vector<std::string> SummaryCells(const SummaryRow& row);
// A capability figure for a table: three decimals, "-" when there is none.
std::string FigureText(const std::optional<double>& value, int decimals = 3);

}  // namespace zantrel::stats
