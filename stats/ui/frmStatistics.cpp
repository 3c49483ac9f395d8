/*
 * frmStatistics is the window's widget, a view over a StatsWindowModel that it does not own. Its
 * lists, date fields and buttons pass the operator's choices to the model. The model's changed
 * callback calls ShowModel, which refills every control, the summary table, the figures and the
 * chart from the model, while syncing_ keeps those refills from being taken as choices.
 * SummaryColumns, SummaryCells, FigureText and Figures give the table and figure texts that the
 * printout uses as well, so the screen and the page show the same numbers.
 */
#include "stats/ui/frmStatistics.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/Context.h"
#include "foundation/Debug.h"
#include "foundation/Format.h"
#include "foundation/Lang.h"
#include "foundation/TextFile.h"
#include "platform/Clock.h"
#include "platform/Operator.h"
#include "platform/qt/QtText.h"
#include "stats/ui/RunChartView.h"
#include "stats/ui/StatsPrintout.h"

namespace zantrel::stats {

namespace {

// The items are rebuilt only when the wanted list differs from the shown one, so an unchanged list
// is left as it is. When the text is not in the list, findText gives -1 and the box shows no
// selection.
void Fill(QComboBox* box, const std::vector<std::string>& entries, const std::string& text) {
  QStringList wanted;
  for (const auto& e : entries) wanted << ToQString(e);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  if (shown != wanted) {
    box->clear();
    box->addItems(wanted);
  }
  box->setCurrentIndex(box->findText(ToQString(text)));
}

// On screen in the console's language; the printout and the CSV keep the English headings.
QString Tr(const char* text) {
  return ToQString(Translate(text));
}

QPushButton* Button(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

}  // namespace

// Twelve captions: one per cell of SummaryCells and one per start in the printout's kColumnAt, in
// the same order. A new column must be added to all three.
const std::vector<std::string>& SummaryColumns() {
  static const std::vector<std::string> columns{
      "Operation", "Section", "Calculation", "n",       "Mean",        "Std. dev.",
      "Cp",        "Cpk",     "Out of tol.", "Nominal", "Upper limit", "Lower limit"};
  return columns;
}

// Mean, deviation and limits get 5 decimals. The out-of-tolerance share is a percentage with 1
// decimal, so a share of 0.0375 shows as "3.8 %".
std::vector<std::string> SummaryCells(const SummaryRow& row) {
  const Capability& c = row.capability;
  return {row.operation,
          SectionEntry(row.section),
          row.calc,
          std::to_string(c.n),
          FigureText(c.mean, 5),
          FigureText(c.s, 5),
          FigureText(c.cp),
          FigureText(c.cpk),
          FormatFixed(100.0 * c.OotShare(), 1) + " %",
          FigureText(row.limits.nominal, 5),
          FigureText(row.limits.upper, 5),
          FigureText(row.limits.lower, 5)};
}

// A missing value shows as "-".
std::string FigureText(const std::optional<double>& value, int decimals) {
  return value ? FormatFixed(*value, decimals) : "-";
}

// The order of the pairs sets the order of the figure rows in the form and on the page. The labels
// are also the keys of figures_, so they must stay unique and unchanged. With n = 0 the
// out-of-tolerance figure is "-"; otherwise it is the percentage followed by the count in
// brackets.
std::vector<std::pair<std::string, std::string>> Figures(const StatsWindowModel& m) {
  const Capability& c = m.capability;
  // Values in the units of the calculation, with a digit more than the reports show.
  return {{"n", std::to_string(c.n)},
          {"Mean", FigureText(c.mean, 5)},
          {"Std. dev. (s)", FigureText(c.s, 5)},
          {"Cp", FigureText(c.cp)},
          {"Cpk", FigureText(c.cpk)},
          {"Out of tolerance", c.n ? FormatFixed(100.0 * c.OotShare(), 1) + " % (" +
                                         std::to_string(c.outOfTolerance) + ")"
                                   : std::string("-")},
          {"Nominal", FigureText(m.limits.nominal, 5)},
          {"Upper limit", FigureText(m.limits.upper, 5)},
          {"Lower limit", FigureText(m.limits.lower, 5)}};
}

frmStatistics::frmStatistics(StatsWindowModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName("frmStatistics");
  setWindowTitle(Tr("Statistics"));
  resize(1200, 760);

  auto* filters = new QGridLayout;
  // Each caption takes grid column column*2 and its field takes column*2+1, so four pairs fill
  // columns 0 to 7. The label is the field's buddy, so its mnemonic moves the focus to the field.
  const auto add = [&](int row, int column, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    filters->addWidget(label, row, column * 2);
    filters->addWidget(field, row, column * 2 + 1);
  };
  add(0, 0, Tr("Part"), cmbPart_ = List("cmbPart"));
  add(0, 1, Tr("Operation"), cmbOperation_ = List("cmbOperation"));
  add(0, 2, Tr("From (YYYY-MM-DD)"), txtFrom_ = DateField("txtFrom"));
  add(0, 3, Tr("To"), txtTo_ = DateField("txtTo"));
  add(1, 0, Tr("CMM"), cmbCMM_ = List("cmbCMM"));
  add(1, 1, Tr("Serial"), cmbSerial_ = List("cmbSerial"));
  add(1, 2, Tr("Operator"), cmbOperator_ = List("cmbOperator"));
  add(1, 3, Tr("Rotor blade"), cmbBlade_ = List("cmbBlade"));
  add(2, 0, Tr("Section"), cmbSection_ = List("cmbSection"));
  add(2, 1, Tr("Calculation"), cmbCalc_ = List("cmbCalc"));
  add(2, 2, Tr("Moving mean of"), cmbMovingMean_ = List("cmbMovingMean"));
  // The model's window must be one of these numbers, or ShowModel finds no entry to select.
  cmbMovingMean_->addItems({"3", "5", "10", "25", "100"});
  for (int c = 1; c < 8; c += 2) filters->setColumnStretch(c, 1);

  // textActivated fires on the operator's choice. The syncing_ check also skips any choice that
  // arrives while ShowModel refills the lists.
  const auto choose = [this](QComboBox* box, auto apply) {
    connect(box, &QComboBox::textActivated, this, [this, apply](const QString& text) {
      if (!syncing_) apply(FromQString(text));
    });
  };
  choose(cmbPart_, [this](const std::string& t) { model_.ChoosePart(t); });
  choose(cmbOperation_,
         [this](const std::string& t) { model_.ChooseFilter(FilterField::Operation, t); });
  choose(cmbCMM_, [this](const std::string& t) { model_.ChooseFilter(FilterField::Cmm, t); });
  choose(cmbSerial_, [this](const std::string& t) { model_.ChooseFilter(FilterField::Serial, t); });
  choose(cmbOperator_,
         [this](const std::string& t) { model_.ChooseFilter(FilterField::Operator, t); });
  choose(cmbBlade_, [this](const std::string& t) { model_.ChooseFilter(FilterField::Blade, t); });
  choose(cmbSection_, [this](const std::string& t) { model_.ChooseSection(t); });
  choose(cmbCalc_, [this](const std::string& t) { model_.ChooseCalculation(t); });
  // The entries are the fixed numbers added above, so std::stoul always gets digits.
  choose(cmbMovingMean_, [this](const std::string& t) {
    model_.SetMovingMeanWindow(static_cast<size_t>(std::stoul(t)));
  });

  auto* buttons = new QHBoxLayout;
  auto* summary = Button("cmdSummary", Tr("Capability summary"));
  auto* chart = Button("cmdChart", Tr("Run chart"));
  auto* exportCsv = Button("cmdExport", Tr("Export CSV..."));
  auto* print = Button("cmdPrint", Tr("Print"));
  auto* close = Button("cmdClose", Tr("Close"));
  connect(summary, &QPushButton::clicked, this, [this] { model_.ShowPage(StatsPage::Summary); });
  connect(chart, &QPushButton::clicked, this, [this] { model_.ShowPage(StatsPage::Chart); });
  connect(exportCsv, &QPushButton::clicked, this, &frmStatistics::cmdExport_Click);
  connect(print, &QPushButton::clicked, this, &frmStatistics::cmdPrint_Click);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  for (QPushButton* b : {summary, chart}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {exportCsv, print, close}) buttons->addWidget(b);

  // Column count and headings come from SummaryColumns; on screen the headings are translated.
  grdSummary_ = new QTableWidget(0, static_cast<int>(SummaryColumns().size()));
  grdSummary_->setObjectName("grdSummary");
  QStringList headings;
  for (const std::string& c : SummaryColumns()) headings << ToQString(Translate(c));
  grdSummary_->setHorizontalHeaderLabels(headings);
  grdSummary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdSummary_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdSummary_->verticalHeader()->setVisible(false);
  grdSummary_->verticalHeader()->setDefaultSectionSize(22);
  // A row's index equals its position in model_.summary, because ShowSummary fills the rows in
  // that order and the table is not sorted.
  connect(grdSummary_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { model_.OpenSummaryRow(static_cast<size_t>(row)); });

  auto* chartPage = new QWidget;
  auto* chartRow = new QHBoxLayout(chartPage);
  picChart_ = new RunChartView;
  picChart_->setObjectName("picChart");
  chartRow->addWidget(picChart_, 1);
  auto* figures = new QGridLayout;
  int row = 0;
  // One label per figure, made once. figures_ maps each label text to its value field, for
  // ShowFigures.
  for (const auto& [label, text] : Figures(model_)) {
    figures->addWidget(new QLabel(ToQString(Translate(label))), row, 0);
    auto* value = new QLabel;
    value->setObjectName(ToQString("lblFigure" + std::to_string(row)));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(110);
    figures_[label] = value;
    figures->addWidget(value, row++, 1);
  }
  figures->setRowStretch(row, 1);
  chartRow->addLayout(figures);

  // Page 0 is the summary and page 1 is the chart; ShowModel picks the page by these indexes.
  pages_ = new QStackedWidget;
  pages_->addWidget(grdSummary_);
  pages_->addWidget(chartPage);

  lblStatus_ = new QLabel;
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addLayout(buttons);
  layout->addWidget(pages_, 1);
  layout->addWidget(lblStatus_);

  // The callback is set before the first ShowModel, so from then on every change in the model
  // redraws the window.
  model_.changed = [this] { ShowModel(); };
  ShowModel();
}

frmStatistics::~frmStatistics() {
  // Closing the window takes the focus from a date field, whose "left" would apply its text to
  // this window after it is gone.
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->disconnect(this);
}

QComboBox* frmStatistics::List(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(12);
  return box;
}

QLineEdit* frmStatistics::DateField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setPlaceholderText("YYYY-MM-DD");
  field->setMaxLength(10);
  // The field counts as From only under the name "txtFrom"; any other name is treated as To.
  const bool from = std::string(name) == "txtFrom";
  const auto apply = [this, field, from] {
    const std::string text = FromQString(field->text().trimmed());
    // Returns early when the model already holds the text, so leaving a field after its text was
    // applied does not apply it a second time.
    if ((from ? model_.from : model_.to) == text) return;
    if (from)
      model_.SetFrom(text);
    else
      model_.SetTo(text);
  };
  // A whole date or an emptied field applies at once; anything else when the operator leaves.
  connect(field, &QLineEdit::textEdited, this, [field, apply](const QString& text) {
    // Ten characters is the length of YYYY-MM-DD, so a partly typed date waits until the operator
    // leaves the field.
    if (text.trimmed().isEmpty() || text.trimmed().size() == 10) apply();
    (void)field;
  });
  connect(field, &QLineEdit::editingFinished, this, apply);
  return field;
}

QString frmStatistics::ChartTitle() const {
  return ToQString(model_.part + "   " + model_.section + "   " + model_.calculation +
                   (model_.operation == kAllEntries ? "" : "   " + model_.operation));
}

void frmStatistics::ShowModel() {
  // While syncing_ is set, the refills below are not passed back to the model as choices.
  syncing_ = true;
  Fill(cmbPart_, model_.parts, model_.part);
  Fill(cmbOperation_, model_.operations, model_.operation);
  Fill(cmbCMM_, model_.cmms, model_.cmm);
  Fill(cmbSerial_, model_.serials, model_.serial);
  Fill(cmbOperator_, model_.operators, model_.operatorName);
  Fill(cmbBlade_, model_.blades, model_.blade);
  Fill(cmbSection_, model_.sections, model_.section);
  Fill(cmbCalc_, model_.calculations, model_.calculation);
  cmbMovingMean_->setCurrentIndex(
      cmbMovingMean_->findText(QString::number(model_.movingMeanWindow)));
  // A date field the operator is typing in is overwritten only when it already shows the model's
  // value, so a refill does not erase a half-typed date.
  if (!txtFrom_->hasFocus() || txtFrom_->text().trimmed() == ToQString(model_.from))
    txtFrom_->setText(ToQString(model_.from));
  if (!txtTo_->hasFocus() || txtTo_->text().trimmed() == ToQString(model_.to))
    txtTo_->setText(ToQString(model_.to));
  syncing_ = false;
  ShowSummary();
  ShowFigures();
  // The view points into the model. Without a calculation it gets null and shows its prompt.
  picChart_->SetChart(model_.HasCalculation() ? &model_.chart : nullptr, ChartTitle());
  pages_->setCurrentIndex(model_.page == StatsPage::Summary ? 0 : 1);
  lblStatus_->setText(ToQString(model_.status));
  setWindowTitle(ToQString(Translate("Statistics") + ": " + model_.part));
}

void frmStatistics::ShowSummary() {
  const auto& rows = model_.summary;
  grdSummary_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const SummaryRow& row = rows[static_cast<size_t>(r)];
    const std::vector<std::string> cells = SummaryCells(row);
    for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
      auto* item = new QTableWidgetItem(ToQString(cells[static_cast<size_t>(k)]));
      // Columns from n (index 3) onward are numbers and are right-aligned. A Cpk (index 7) below
      // 1.0 is shown in red.
      if (k >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      const auto& cpk = row.capability.cpk;
      if (k == 7 && cpk && *cpk < 1.0) item->setForeground(QColor(200, 30, 30));
      grdSummary_->setItem(r, k, item);
    }
  }
  grdSummary_->resizeColumnsToContents();
}

void frmStatistics::ShowFigures() {
  // figures_[label] finds the field made for the same label in the constructor.
  for (const auto& [label, text] : Figures(model_)) figures_[label]->setText(ToQString(text));
}

void frmStatistics::cmdExport_Click() {
  const auto folder = Ctx().platform.op->ChooseFolder(
      Translate("Export the filtered values as CSV to the folder"), Ctx().programFolder.string());
  // A cancelled folder choice returns before anything is written.
  if (!folder) return;
  try {
    // The status is set on the model directly and shown by the ShowModel that follows. ShowModel
    // runs after a failure too, so the window stays current.
    const std::string file = model_.ExportCsv(*folder, Ctx().platform.clock->Now());
    model_.status = "Exported to " + file;
    DebugLog("frmStatistics: exported " + file, 3);
  } catch (const std::exception& e) {
    DebugLog(std::string("The values could not be exported: ") + e.what(), 0, true);
  }
  ShowModel();
}

void frmStatistics::cmdPrint_Click() {
  PrintStatistics(model_);
}

}  // namespace zantrel::stats
