#pragma once
// Prints the statistics window's run chart, its figures and the capability summary on the
// default printer and/or the PDF printer (PDFFolder, PDFOnly), as the console prints reports.
#include <QString>

class QPagedPaintDevice;

namespace zantrel::stats {

class StatsWindowModel;

void PrintStatistics(const StatsWindowModel& model);
// Paints the printout onto the device page by page; false when the device cannot be painted on.
bool PaintStatistics(QPagedPaintDevice& device, const StatsWindowModel& model,
                     const QString& title);

}  // namespace zantrel::stats
