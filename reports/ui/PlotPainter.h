#pragma once
// Paints plot pages with QPainter: onto a PDF, a printer or a window.
#include <QRectF>

#include "reports/PlotOutput.h"

class QPainter;

namespace zantrel {

// Paints the page with its top left corner at origin, pxPerMm device pixels to the millimetre.
void PaintPage(QPainter& painter, const PlotPage& page, double pxPerMm, QPointF origin = {});

class QtPlotOutput : public PlotOutput {
 public:
  PrintResult Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) override;
};

}  // namespace zantrel
