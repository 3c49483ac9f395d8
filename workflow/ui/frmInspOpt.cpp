/*
 * Builds the inspection options window once in Qt and keeps it as a view of InspOptionsModel. The
 * widgets carry the model's control names, so Focus can find a widget by Control::name. Operator
 * edits go either straight into the model fields or to the InspOpt handlers. Whenever the model
 * signals a change, Refresh rewrites every widget from the model. The syncing_ flag stays set
 * during that rewrite, so the widgets' change signals do not write back or call handlers. Whether
 * the window is visible follows model_.shown, and closing it or pressing Escape goes to
 * cmdExit_Click.
 */
#include "workflow/ui/frmInspOpt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/Lang.h"
#include "platform/qt/QtText.h"

namespace zantrel {

namespace {

// Every option row has the fixed height kRow (see Fix), so the caption column and the zone columns
// line up row for row.
constexpr int kCell = 44;      // width of a feature column
constexpr int kRow = 24;       // height of an option row
constexpr int kCaption = 130;  // width of the row captions

// Translates first and then converts, so each caption goes through Translate before Qt shows it.
QString Tr(const std::string& text) {
  return ToQString(Translate(text));
}

// A label's caption: a doubled ampersand shows as one, as on a button.
QString Caption(const std::string& text) {
  // Example: "Lot && Size" shows as "Lot & Size".
  return Tr(text).replace("&&", "&");
}

// A column heading written upwards, so 25 columns of long names fit side by side.
class Heading : public QLabel {
 public:
  Heading() {
    // The 150-pixel height is the length available to the rotated text.
    setFixedSize(kCell, 150);
    setProperty("heading", true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Moving the origin to the bottom-left corner and turning by -90 degrees makes the text run
    // from bottom to top. The rectangle's width is therefore the label's height, less a 4-pixel
    // margin at each end: 142 pixels for a height of 150, across a 44-pixel-wide column.
    painter.translate(0, height());
    painter.rotate(-90);
    const QRect area(4, 0, height() - 8, width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
  }
};

QString Name(const char* name, int index) {
  // Object names follow the model's array control names, so Focus finds a widget through the
  // model's Control::name.
  return ToQString(ArrayName(name, index));
}

void Fix(QWidget* widget) {
  widget->setFixedHeight(kRow);
}

// A caption column: one label per option row, aligned with the zone columns.
QWidget* Captions(const char* name, std::initializer_list<const char*> rows) {
  auto* frame = new QWidget;
  frame->setObjectName(name);
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  for (const char* row : rows) {
    auto* label = new QLabel(row);
    // The untranslated text is kept as a property so Translated can translate it again on every
    // Refresh.
    label->setProperty("caption", row);
    Fix(label);
    box->addWidget(label);
  }
  return frame;
}

void Translated(QWidget* root) {
  // Only labels that carry the caption property are retranslated; every other label gets its text
  // from Refresh.
  for (QLabel* label : root->findChildren<QLabel*>()) {
    const QVariant caption = label->property("caption");
    if (caption.isValid()) label->setText(Tr(caption.toString().toStdString()));
  }
}

}  // namespace

frmInspOpt::frmInspOpt(InspOptionsModel& model, InspOpt& handlers, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), handlers_(handlers) {
  setObjectName("frmInspOpt");
  setStyleSheet(
      "QGroupBox { font-weight: bold; }"
      "QLabel#lblSet { color: #1d3d6b; }");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  outer->setSpacing(6);
  outer->addWidget(BuildFeatures());
  outer->addWidget(BuildZoneTable(), 1);
  outer->addWidget(BuildShared());
  // The tab order is set only after all three parts exist, because it links widgets across them.
  TabInVisualOrder();
  // The listener captures this; the destructor clears it, so the model never calls a destroyed
  // window.
  model_.SetListener([this] { Refresh(); });
  Refresh();
}

void frmInspOpt::TabInVisualOrder() {
  // The feature boxes come row by row already; the zone table goes row by row across the zones
  // (its widgets were made column by column), then the shared fields and the two buttons.
  std::vector<QWidget*> order;
  for (int z = 1; z <= kZones; ++z)
    for (int n = 1; n <= kFeatureColumns; ++n) order.push_back(zones_[z].chkFeat[n]);
  // Each member pointer picks the same option in every zone, so Tab moves across the zones before
  // moving down to the next option.
  for (auto member :
       {&ZoneWidgets::Option1, &ZoneWidgets::Option2, &ZoneWidgets::Option3, &ZoneWidgets::optCust,
        &ZoneWidgets::optPrintOn, &ZoneWidgets::optPrintOOT, &ZoneWidgets::optPrintOff})
    for (int z = 1; z <= kZones; ++z) order.push_back(zones_[z].*member);
  for (auto member : {&ZoneWidgets::chkPlot, &ZoneWidgets::chkSaveDP})
    for (int z = 1; z <= kZones; ++z) order.push_back(zones_[z].*member);
  for (int z = 1; z <= kZones; ++z) order.push_back(zones_[z].txtPcnt);
  for (int z = 1; z <= kZones; ++z) order.push_back(zones_[z].cmdMBR);
  for (int z = 1; z <= kZones; ++z) order.push_back(zones_[z].cmbSN);
  for (int i = 1; i <= kStatFields; ++i) order.push_back(cmbStat_[i]);
  for (QWidget* w : {static_cast<QWidget*>(chkLotPlot_), static_cast<QWidget*>(txtLotNo_),
                     static_cast<QWidget*>(txtLotSize_), static_cast<QWidget*>(txtLot1_),
                     static_cast<QWidget*>(txtLot2_), static_cast<QWidget*>(cmdMeasure_),
                     static_cast<QWidget*>(cmdExit_)})
    order.push_back(w);
  // Each widget is linked to the one after it; setTabOrder only needs consecutive pairs.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool frmInspOpt::Focus(const Control& control) {
  auto* widget = findChild<QWidget*>(ToQString(control.name));
  // Returns false when no widget has that name or it is hidden, which lets ShowWindow move on to
  // the next zone.
  if (!widget || !widget->isVisibleTo(this)) return false;
  activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
  // Only an editable combo box has a line edit; selecting its text means typing replaces the old
  // entry.
  if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
    box->lineEdit()->selectAll();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  return true;
}

void frmInspOpt::closeEvent(QCloseEvent* event) {
  // Once the model no longer shows the window, a close goes ahead normally.
  if (!model_.shown) return QWidget::closeEvent(event);
  // While the model shows the window, closing counts as Exit: the window stays open until the
  // handler changes the model.
  event->ignore();
  handlers_.cmdExit_Click();
}

void frmInspOpt::keyPressEvent(QKeyEvent* event) {
  // Only Escape without modifiers is taken; other keys go to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    handlers_.cmdExit_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

frmInspOpt::~frmInspOpt() {
  model_.SetListener(nullptr);
}

QWidget* frmInspOpt::BuildFeatures() {
  framFeatSel0_ = new QGroupBox;
  framFeatSel0_->setObjectName("framFeatSel(0)");
  // Row 0 holds the headings and rows 1 to kZones the zones; column 0 is the zone label and
  // columns 1 to kFeatureColumns hold the features.
  auto* grid = new QGridLayout(framFeatSel0_);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(2);
  grid->setColumnMinimumWidth(0, 70);
  for (int n = 1; n <= kFeatureColumns; ++n) {
    lbl_[n] = new Heading;
    lbl_[n]->setObjectName(Name("lbl", n));
    grid->addWidget(lbl_[n], 0, n, Qt::AlignBottom);
  }
  for (int z = 1; z <= kZones; ++z) {
    ZoneWidgets& w = zones_[z];
    featureZone_[z] = new QLabel;
    grid->addWidget(featureZone_[z], z, 0);
    // The zone's boxes sit in the heading grid so every box lines up under its heading.
    w.framFeatSel = new QWidget(framFeatSel0_);
    w.framFeatSel->setObjectName(Name("framFeatSel", z));
    // The per-zone frame has zero size and takes no space in the layout; Refresh sets its
    // visibility together with the zone's boxes.
    w.framFeatSel->setFixedSize(0, 0);
    for (int n = 1; n <= kFeatureColumns; ++n) {
      auto* box = new QCheckBox;
      // Example: feature 3 of zone 2 is named chkFeat3(2).
      box->setObjectName(ToQString("chkFeat" + std::to_string(n) + "(" + std::to_string(z) + ")"));
      w.chkFeat[n] = box;
      grid->addWidget(box, z, n, Qt::AlignHCenter);
      // toggled also fires when Refresh calls setChecked; the syncing_ check keeps those writes
      // from reaching chkFeat_Click.
      connect(box, &QCheckBox::toggled, this, [this, z, n](bool on) {
        if (!syncing_) handlers_.chkFeat_Click(z, n, on);
      });
    }
  }
  // The stretch after the last feature column keeps the boxes packed under their headings on the
  // left.
  grid->setColumnStretch(kFeatureColumns + 1, 1);
  return framFeatSel0_;
}

QWidget* frmInspOpt::BuildZoneTable() {
  auto* table = new QWidget;
  // Rows: 0 zone heading, 1 set text, 2 sections, 3 report options, 4 count, 5 MBR, 6 serial, 7
  // spare height; column 0 holds the captions.
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(4);
  grid->setColumnMinimumWidth(0, kCaption);

  // The caption labels have the same fixed height and zero spacing as the buttons in each zone's
  // frame, so each caption sits level with its button.
  framSec0_ = Captions("framSec(0)", {"Default", "All", "Base and Tip", "Custom Sections"});
  framRpt0_ = Captions("framRpt(0)",
                       {"Print ON", "Print OOT", "Print OFF", "Auto Plot", "Save to Database"});
  framPcnt_ = new QLabel;
  framPcnt_->setObjectName("framPcnt");
  framMBR_ = new QLabel;
  framMBR_->setObjectName("framMBR");
  framKey_ = new QLabel;
  framKey_->setObjectName("framKey");
  // These captions are one row each and get the same fixed height.
  for (QLabel* label : {framPcnt_, framMBR_, framKey_}) Fix(label);
  grid->addWidget(framSec0_, 2, 0);
  grid->addWidget(framRpt0_, 3, 0);
  grid->addWidget(framPcnt_, 4, 0);
  grid->addWidget(framMBR_, 5, 0);
  grid->addWidget(framKey_, 6, 0);

  for (int z = 1; z <= kZones; ++z) {
    ZoneWidgets& w = zones_[z];
    w.lblz = new QLabel;
    w.lblz->setObjectName(Name("lblz", z));
    w.lblz->setStyleSheet("font-weight: bold;");
    w.LblSetZ = new QLabel;
    w.LblSetZ->setObjectName(Name("LblSetZ", z));
    w.lblSet = new QLabel;
    w.lblSet->setObjectName(Name("lblSet", z));
    w.lblSet->setWordWrap(true);
    auto* heading = new QWidget;
    auto* headingBox = new QVBoxLayout(heading);
    headingBox->setContentsMargins(0, 0, 0, 0);
    headingBox->addWidget(w.lblz);
    headingBox->addWidget(w.LblSetZ);
    grid->addWidget(heading, 0, z);
    grid->addWidget(w.lblSet, 1, z, Qt::AlignTop);

    w.framSec = new QWidget;
    w.framSec->setObjectName(Name("framSec", z));
    auto* sec = new QVBoxLayout(w.framSec);
    sec->setContentsMargins(0, 0, 0, 0);
    sec->setSpacing(0);
    // One group per zone frame, so choosing a section in one zone leaves the other zones
    // unchanged.
    auto* secGroup = new QButtonGroup(w.framSec);
    const std::pair<QRadioButton**, const char*> sections[] = {{&w.Option1, "Option1"},
                                                               {&w.Option2, "Option2"},
                                                               {&w.Option3, "Option3"},
                                                               {&w.optCust, "optCust"}};
    for (auto [button, name] : sections) {
      *button = new QRadioButton;
      (*button)->setObjectName(Name(name, z));
      Fix(*button);
      sec->addWidget(*button);
      secGroup->addButton(*button);
    }
    // Every click runs its choice, also on the option already chosen (Custom Sections reopens).
    connect(w.Option1, &QRadioButton::clicked, this, [this, z] { handlers_.Option1_Click(z); });
    // clicked is emitted only for the operator's action, not for setChecked, so Refresh never runs
    // a section handler again.
    connect(w.Option2, &QRadioButton::clicked, this, [this, z] { handlers_.Option2_Click(z); });
    connect(w.Option3, &QRadioButton::clicked, this, [this, z] { handlers_.Option3_Click(z); });
    connect(w.optCust, &QRadioButton::clicked, this, [this, z] { handlers_.optCust_Click(z); });
    grid->addWidget(w.framSec, 2, z);

    w.framRpt = new QWidget;
    w.framRpt->setObjectName(Name("framRpt", z));
    auto* rpt = new QVBoxLayout(w.framRpt);
    rpt->setContentsMargins(0, 0, 0, 0);
    rpt->setSpacing(0);
    auto* printGroup = new QButtonGroup(w.framRpt);
    const std::tuple<QRadioButton**, const char*, PrintChoice, const char*> prints[] = {
        {&w.optPrintOn, "optPrintOn", PrintChoice::optPrintOn, "Auto printing on"},
        {&w.optPrintOOT, "optPrintOOT", PrintChoice::optPrintOOT,
         "Print only when blade is Out Of Tolerance"},
        {&w.optPrintOff, "optPrintOff", PrintChoice::optPrintOff, "Auto printing off"}};
    for (auto [button, name, choice, tip] : prints) {
      *button = new QRadioButton;
      (*button)->setObjectName(Name(name, z));
      (*button)->setProperty("tip", tip);
      Fix(*button);
      rpt->addWidget(*button);
      printGroup->addButton(*button);
      // toggled fires for the button being turned off as well; writing only when on records each
      // change once.
      connect(*button, &QRadioButton::toggled, this, [this, z, c = choice](bool on) {
        if (on && !syncing_) model_.Zone(z).print = c;
      });
    }
    w.chkPlot = new QCheckBox;
    w.chkPlot->setObjectName(Name("chkPlot", z));
    w.chkSaveDP = new QCheckBox;
    w.chkSaveDP->setObjectName(Name("chkSaveDP", z));
    for (QCheckBox* box : {w.chkPlot, w.chkSaveDP}) {
      Fix(box);
      rpt->addWidget(box);
    }
    // The two boxes write into the model directly, with no handler in between.
    connect(w.chkPlot, &QCheckBox::toggled, this, [this, z](bool on) {
      if (!syncing_) model_.Zone(z).chkPlot.checked = on;
    });
    connect(w.chkSaveDP, &QCheckBox::toggled, this, [this, z](bool on) {
      if (!syncing_) model_.Zone(z).chkSaveDP.checked = on;
    });
    grid->addWidget(w.framRpt, 3, z);

    w.txtPcnt = new QLineEdit;
    w.txtPcnt->setObjectName(Name("txtPcnt", z));
    w.txtPcnt->setMaximumWidth(90);
    // Checked when the operator is done with the field, so a number can be typed digit by digit;
    // until then the model keeps the previous count, which a refused entry shows again.
    connect(w.txtPcnt, &QLineEdit::editingFinished, this, [this, z] {
      if (!syncing_) handlers_.txtPcnt_Change(z, FromQString(zones_[z].txtPcnt->text()));
    });
    grid->addWidget(w.txtPcnt, 4, z);

    w.cmdMBR = new QPushButton;
    w.cmdMBR->setObjectName(Name("cmdMBR", z));
    w.cmdMBR->setMaximumWidth(90);
    connect(w.cmdMBR, &QPushButton::clicked, this, [this, z] { handlers_.cmdMBR_Click(z); });
    grid->addWidget(w.cmdMBR, 5, z);

    // With NoInsert, a typed serial never becomes a list entry; every edit is copied into the
    // model as it is typed.
    w.cmbSN = new QComboBox;
    w.cmbSN->setObjectName(Name("cmbSN", z));
    w.cmbSN->setEditable(true);
    w.cmbSN->setInsertPolicy(QComboBox::NoInsert);
    w.cmbSN->setMinimumWidth(150);
    connect(w.cmbSN, &QComboBox::editTextChanged, this, [this, z](const QString& text) {
      if (!syncing_) model_.cmbSN[z].text = FromQString(text);
    });
    // Enter in a zone's serial field runs that zone's cmbSN_Enter.
    connect(w.cmbSN->lineEdit(), &QLineEdit::returnPressed, this,
            [this, z] { handlers_.cmbSN_Enter(z); });
    grid->addWidget(w.cmbSN, 6, z);
    grid->setColumnMinimumWidth(z, 160);
  }
  // Zone columns sit beside their row captions; spare width goes to the right.
  grid->setColumnStretch(kZones + 1, 1);
  // Row 7 takes the extra height, so the option rows stay at the top.
  grid->setRowStretch(7, 1);
  auto* frame = new QGroupBox;
  frame->setObjectName("framSettings");
  auto* box = new QVBoxLayout(frame);
  box->addWidget(table);
  return frame;
}

QWidget* frmInspOpt::BuildShared() {
  auto* shared = new QWidget;
  auto* row = new QHBoxLayout(shared);
  row->setContentsMargins(0, 0, 0, 0);

  framStat_ = new QGroupBox;
  framStat_->setObjectName("framStat");
  auto* stats = new QGridLayout(framStat_);
  for (int i = 1; i <= kStatFields; ++i) {
    lblStat_[i] = new QLabel;
    lblStat_[i]->setObjectName(Name("lblStat", i));
    cmbStat_[i] = new QComboBox;
    cmbStat_[i]->setObjectName(Name("cmbStat", i));
    cmbStat_[i]->setEditable(true);
    cmbStat_[i]->setInsertPolicy(QComboBox::NoInsert);
    cmbStat_[i]->setMinimumWidth(140);
    // Four fields per column pair. Example: field 6 goes to row 1, with its label in column 2 and
    // its list in column 3; field 1 goes to row 0, columns 0 and 1.
    const int r = (i - 1) % 4;
    const int c = (i - 1) / 4 * 2;
    stats->addWidget(lblStat_[i], r, c);
    stats->addWidget(cmbStat_[i], r, c + 1);
    connect(cmbStat_[i], &QComboBox::editTextChanged, this, [this, i](const QString& text) {
      if (!syncing_) model_.cmbStat[i].text = FromQString(text);
    });
  }
  row->addWidget(framStat_);

  framLot_ = new QGroupBox;
  framLot_->setObjectName("framLot");
  auto* lot = new QGridLayout(framLot_);
  chkLotPlot_ = new QCheckBox;
  chkLotPlot_->setObjectName("chkLotPlot");
  // The lot-plot box spans the four field columns below it.
  lot->addWidget(chkLotPlot_, 0, 0, 1, 4);
  connect(chkLotPlot_, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) model_.chkLotPlot.checked = on;
  });
  const std::tuple<QLineEdit**, const char*, const char*, Control*> fields[] = {
      {&txtLotNo_, "txtLotNo", "Lot #", &model_.txtLotNo},
      {&txtLotSize_, "txtLotSize", "Lot Size", &model_.txtLotSize},
      {&txtLot1_, "txtLot1", "", &model_.txtLot1},
      {&txtLot2_, "txtLot2", "", &model_.txtLot2}};
  int column = 0;
  for (auto [edit, name, caption, control] : fields) {
    auto* label = new QLabel(caption);
    label->setProperty("caption", caption);
    *edit = new QLineEdit;
    (*edit)->setObjectName(name);
    (*edit)->setMaximumWidth(80);
    lot->addWidget(label, 1, column);
    lot->addWidget(*edit, 2, column++);
    // Every keystroke is copied into the field's model control.
    connect(*edit, &QLineEdit::textChanged, this, [this, c = control](const QString& text) {
      if (!syncing_) c->text = FromQString(text);
    });
  }
  // The lot size is also checked by its handler once editing ends, on top of the copy made on each
  // keystroke.
  connect(txtLotSize_, &QLineEdit::editingFinished, this, [this] {
    if (!syncing_) handlers_.txtLotSize_Change(FromQString(txtLotSize_->text()));
  });
  row->addWidget(framLot_);
  row->addStretch(1);

  auto* buttons = new QVBoxLayout;
  cmdMeasure_ = new QPushButton;
  cmdMeasure_->setObjectName("cmdMeasure");
  cmdMeasure_->setMinimumSize(140, 40);
  cmdMeasure_->setStyleSheet(
      "QPushButton { background: #2b8a3e; color: white; font-weight: bold; }"
      "QPushButton:disabled { background: #a5c9ae; }");
  cmdExit_ = new QPushButton;
  cmdExit_->setObjectName("cmdExit");
  cmdExit_->setMinimumSize(140, 30);
  connect(cmdMeasure_, &QPushButton::clicked, this, [this] { handlers_.cmdMeasure_Click(); });
  connect(cmdExit_, &QPushButton::clicked, this, [this] { handlers_.cmdExit_Click(); });
  buttons->addStretch(1);
  buttons->addWidget(cmdMeasure_);
  buttons->addWidget(cmdExit_);
  row->addLayout(buttons);
  return shared;
}

void frmInspOpt::ShowList(QComboBox* box, const Control& control) {
  QStringList entries;
  for (const std::string& entry : control.entries) entries << ToQString(entry);
  QStringList current;
  for (int i = 0; i < box->count(); ++i) current << box->itemText(i);
  // The items are rebuilt only when the entries differ, and the edit text is set only when it
  // differs, so a Refresh while the operator types leaves the field as typed.
  if (current != entries) {
    box->clear();
    box->addItems(entries);
  }
  if (box->currentText() != ToQString(control.text)) box->setEditText(ToQString(control.text));
  box->setToolTip(Tr("Enter Tracking Info"));
}

void frmInspOpt::Refresh() {
  // Set for the whole rewrite, so no widget signal reaches the model or the handlers; ShowWindow
  // runs after it is cleared.
  syncing_ = true;
  setWindowTitle(Tr("Inspection Options"));
  framFeatSel0_->setTitle(Tr(model_.framFeatSel0.text));
  framFeatSel0_->setVisible(model_.framFeatSel0.visible);
  for (int n = 1; n <= kFeatureColumns; ++n) {
    const Control& heading = model_.lbl[n];
    lbl_[n]->setText(Caption(heading.text));
    lbl_[n]->setToolTip(Caption(heading.text));
    lbl_[n]->setVisible(heading.visible);
  }
  for (int z = 1; z <= kZones; ++z) {
    const InspZoneOptions& m = model_.Zone(z);
    ZoneWidgets& w = zones_[z];
    const bool features = m.framFeatSel.visible;
    featureZone_[z]->setText(Tr(m.lblz.text));
    featureZone_[z]->setVisible(features);
    w.framFeatSel->setVisible(features);
    for (int n = 1; n <= kFeatureColumns; ++n) {
      const FeatureBox& box = m.chkFeat[n];
      w.chkFeat[n]->setChecked(box.checked);
      w.chkFeat[n]->setEnabled(box.enabled);
      // A box shows only when both its zone's feature row and the box itself are visible.
      w.chkFeat[n]->setVisible(features && box.visible);
      w.chkFeat[n]->setToolTip(Caption(model_.lbl[n].text));
    }
    w.lblz->setText(Tr(m.lblz.text));
    w.lblz->setVisible(m.lblz.visible);
    w.LblSetZ->setText(Tr(m.LblSetZ.text));
    w.LblSetZ->setVisible(m.LblSetZ.visible);
    w.lblSet->setText(ToQString(m.lblSet.text));
    w.lblSet->setToolTip(ToQString(m.lblSetTip));
    w.lblSet->setVisible(m.lblSet.visible);
    w.framSec->setVisible(m.framSec.visible);
    QRadioButton* section[] = {w.Option1, w.Option2, w.Option3, w.optCust};
    // The section value picks the button by position: 0 Option1, 1 Option2, 2 Option3, 3 optCust.
    section[static_cast<int>(m.section)]->setChecked(true);
    w.framRpt->setVisible(m.framRpt.visible);
    for (QRadioButton* button : {w.optPrintOn, w.optPrintOOT, w.optPrintOff}) {
      button->setToolTip(Tr(button->property("tip").toString().toStdString()));
    }
    if (m.print == PrintChoice::None) {
      // No choice yet: none of the three shows as selected.
      for (QRadioButton* button : {w.optPrintOn, w.optPrintOOT, w.optPrintOff}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
      }
    } else {
      // Index 0 stands for None, which is handled above; On, OOT and Off are 1 to 3.
      QRadioButton* print[] = {nullptr, w.optPrintOn, w.optPrintOOT, w.optPrintOff};
      print[static_cast<int>(m.print)]->setChecked(true);
    }
    w.chkPlot->setChecked(m.chkPlot.checked);
    w.chkPlot->setEnabled(m.chkPlot.enabled);
    w.chkPlot->setVisible(m.chkPlot.visible);
    w.chkPlot->setToolTip(Tr("Plot sections according to print setting (OOT/ON)"));
    w.chkSaveDP->setChecked(m.chkSaveDP.checked);
    w.chkSaveDP->setEnabled(m.chkSaveDP.enabled);
    w.chkSaveDP->setVisible(m.chkSaveDP.visible);
    w.chkSaveDP->setToolTip(Tr("Automatically save results to Lumistat"));
    // The text is set only when it differs, so a Refresh does not move the cursor in a count being
    // typed.
    if (w.txtPcnt->text() != ToQString(m.txtPcnt.text))
      w.txtPcnt->setText(ToQString(m.txtPcnt.text));
    // The count field is also hidden whenever its row caption is hidden.
    w.txtPcnt->setVisible(m.txtPcnt.visible && model_.framPcnt.visible);
    w.cmdMBR->setText(Tr(m.cmdMBR.text));
    w.cmdMBR->setVisible(m.cmdMBR.visible && model_.framMBR.visible);
    ShowList(w.cmbSN, model_.cmbSN[z]);
    w.cmbSN->setVisible(model_.cmbSN[z].visible);
  }
  // Runs after the texts above are set, and puts the translated captions back on the row and lot
  // labels.
  Translated(this);
  framSec0_->setVisible(model_.framSec0.visible);
  framRpt0_->setVisible(model_.framRpt0.visible);
  framPcnt_->setText(Tr(model_.framPcnt.text));
  framPcnt_->setVisible(model_.framPcnt.visible);
  framMBR_->setText(Tr(model_.framMBR.text));
  framMBR_->setVisible(model_.framMBR.visible);
  framKey_->setText(Tr(model_.framKey.text));
  framKey_->setVisible(model_.framKey.visible);

  framStat_->setTitle(Tr(model_.framStat.text));
  framStat_->setVisible(model_.framStat.visible);
  for (int i = 1; i <= kStatFields; ++i) {
    lblStat_[i]->setText(Caption(model_.lblStat[i].text));
    lblStat_[i]->setVisible(model_.lblStat[i].visible);
    ShowList(cmbStat_[i], model_.cmbStat[i]);
    cmbStat_[i]->setVisible(model_.cmbStat[i].visible);
  }
  framLot_->setTitle(Tr(model_.framLot.text));
  framLot_->setVisible(model_.framLot.visible);
  chkLotPlot_->setText(Tr(model_.chkLotPlot.text));
  chkLotPlot_->setChecked(model_.chkLotPlot.checked);
  for (auto [edit, control] :
       {std::pair{txtLotNo_, &model_.txtLotNo}, std::pair{txtLotSize_, &model_.txtLotSize},
        std::pair{txtLot1_, &model_.txtLot1}, std::pair{txtLot2_, &model_.txtLot2}}) {
    // Only changed texts are written, for the same reason as for the count field.
    if (edit->text() != ToQString(control->text)) edit->setText(ToQString(control->text));
  }
  cmdMeasure_->setText(Tr(model_.cmdMeasure.text));
  cmdMeasure_->setToolTip(Tr("Start Measurement Process"));
  cmdMeasure_->setEnabled(model_.cmdMeasure.enabled);
  cmdExit_->setText(Tr(model_.cmdExit.text));
  cmdExit_->setEnabled(model_.cmdExit.enabled);
  cmdExit_->setToolTip(Tr("Cancel Option Selection"));
  syncing_ = false;
  ShowWindow(model_.shown);
}

void frmInspOpt::ShowWindow(bool shown) {
  // When the model does not show the window, it is hidden and nothing else is done.
  if (!shown) {
    if (isVisible()) hide();
    return;
  }
  // Only the first showing is sized and centred; later showings keep the position and size the
  // operator left.
  if (!placed_) {
    // Centred on the screen, sized to what it shows.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // The window is clamped to the screen's available area: a window that adjusts to 1400×900 on
      // a 1280×1024 area becomes 1280×900.
      resize(std::min(width(), area.width()), std::min(height(), area.height()));
      move(area.center() - rect().center());
    }
    placed_ = true;
  }
  const bool toFront = model_.bringToFront;
  // bringToFront is used once and then cleared, so later Refreshes do not take focus again.
  model_.bringToFront = false;
  // A window that is already visible, with no request to come to the front, is only raised and
  // keeps its focus.
  if (isVisible() && !toFront) {
    raise();
    return;
  }
  show();
  raise();
  activateWindow();
  // The first zone's serial, selected: a scan or typing replaces the previous part's serial.
  for (int z = 1; z <= kZones; ++z)
    if (Focus(model_.cmbSN[z])) break;
}

}  // namespace zantrel
