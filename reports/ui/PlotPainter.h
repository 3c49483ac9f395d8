#pragma once
// Paints plot pages with QPainter: onto a PDF, a printer or a window.
#include <QRectF>

#include "reports/PlotOutput.h"

class QPainter;

namespace zantrel {

// Paints the page with its top left corner at origin, pxPerMm device pixels to the millimetre.
// zoom and pan (in page millimetres) move the views' contents inside their frames.
struct PlotPaintView {
  double zoom = 1;
  double panX = 0, panY = 0;
};
void PaintPage(QPainter& painter, const PlotPage& page, double pxPerMm, QPointF origin = {},
               const PlotPaintView& view = {});

class QtPlotOutput : public PlotOutput {
 public:
  PrintResult Print(const std::vector<PlotPage>& pages, const PlotPrintJob& job) override;
};

}  // namespace zantrel
