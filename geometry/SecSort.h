#pragma once
// Putting a section's points into contour order by walking from point to point.
#include "geometry/Points.h"
#include "geometry/Progress.h"

namespace zantrel {

// What the full sort left out of the section.
struct SortReport {
  long removed = 0;  // placed, then taken back off the walk
  long left = 0;     // never placed
  long Dropped() const { return removed + left; }
};

// Nearest-neighbour walk from the start point; keeps every point.
void SecSort(ijk& section, long start, Progress& progress);
// Walk that only steps ahead (less than 45 degrees off the walking direction, 89 when stuck),
// backs up when stuck and drops points that do not fit; the two start points always stay.
void FullSecSort(ijk& section, long start, Progress& progress);
void FullSecSort(ijk& section, long start, Progress& progress, SortReport& report);

}  // namespace zantrel
