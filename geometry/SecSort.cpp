/*
 * Puts a section's points into walk order. Both sorts copy the section into a RemainingPoints and
 * place the start point. They then repeatedly pick a remaining point from the last placed ones,
 * append it to a new section and remove it from the remaining set, and finally replace the section
 * with the new one. SecSort always takes the nearest point, so it keeps every point. FullSecSort
 * asks ClosestForwardPt for a point ahead of the last step, backs up or takes points back off when
 * stuck, and records what it dropped in its SortReport.
 */
#include "geometry/SecSort.h"

#include <cmath>
#include <string>

#include "foundation/Debug.h"
#include "geometry/RemainingPoints.h"
#include "geometry/Support.h"
#include "geometry/blMath.h"

namespace zantrel {

namespace {

std::string N(long value) {
  return std::to_string(value);
}

// Repaints only when the shown value changes: a repaint per point would cost more than the sort.
void Bar(Progress& progress, double value) {
  // Values above 100 show as 100 and the rest are rounded, so 37.6 shows as 38.
  const int shown = static_cast<int>(std::lround(Minimum(value, 100)));
  const bool changed = shown != progress.Value();
  progress.SetValue(shown);
  if (changed) progress.Refresh();
}

// ClosestXY over the remaining points with its log line, or the first remaining point when
// every one lies on (x, y) or 9999 and more away.
long NearestOrFirst(const RemainingPoints& remaining, double x, double y) {
  double best = 0;
  const long r = remaining.Closest(x, y, 9999.0, best);
  if (remaining.Count() == 0) DebugLog("ClosestXY: section has no points.", 0);
  if (Logs(0)) {
    DebugLog("ClosestXY found: " + N(r < 0 ? 0 : remaining.Position(r)) +
                 " at distance: " + NumText(best),
             0);
  }
  if (r >= 0 || remaining.Count() == 0) return r;
  DebugLog("SecSort: no point nearer than 9999 apart from the last one, taking point 1.", 9);
  return remaining.At(1);
}

bool StartValid(const ijk& section, long start, const char* who) {
  if (start >= 1 && start <= section.Count()) return true;
  DebugLog(std::string(who) + ": start point " + N(start) + " is not a point of the section of " +
               N(section.Count()) + " points, section left as it was.",
           0);
  return false;
}

// The point as the sorted section holds it: tolerance slots cleared.
void Place(ijk& out, const points& p) {
  out.Add(p.x, p.y, p.z, p.i, p.j, p.k);
}

}  // namespace

void SecSort(ijk& section, long start, Progress& progress) {
  DebugLog("SecSort: Start", 9);
  if (!StartValid(section, start, "SecSort")) return;
  RemainingPoints work(section);
  ijk out;
  out.Reserve(work.Count());
  // start is 1-based; RemainingPoints numbers its points from 0.
  Place(out, work.Point(start - 1));
  work.Remove(start - 1);
  const long m = work.Count();
  // Each pass places and removes exactly one point, because NearestOrFirst finds one while any
  // remain, so m passes empty the set.
  for (long t = 1; t <= m; ++t) {
    Bar(progress, static_cast<double>(t) / static_cast<double>(m) * 100.0);
    const points last = out.Item(out.Count());
    const long r = NearestOrFirst(work, last.x, last.y);
    Place(out, work.Point(r));
    work.Remove(r);
  }
  section = std::move(out);
}

void FullSecSort(ijk& section, long start, Progress& progress) {
  SortReport report;
  FullSecSort(section, start, progress, report);
}

void FullSecSort(ijk& section, long start, Progress& progress, SortReport& report) {
  DebugLog("FullSecSort: Start", 9);
  report = SortReport{};
  if (!StartValid(section, start, "FullSecSort")) return;
  const long n = section.Count();
  RemainingPoints work(section);
  ijk out;
  out.Reserve(n);
  Place(out, work.Point(start - 1));
  work.Remove(start - 1);
  DebugLog("FullSecSort: Adding " + N(out.Count()) + " point", 10);
  points a = out.Item(1);
  if (work.Count() == 0) {
    section = std::move(out);
    return;
  }
  double distance = 0;
  // While points are left, CClosest always returns one, so the second point is always placed.
  long r = work.CClosest(a.x, a.y, distance);
  if (Logs(0)) {
    DebugLog("CClosestXY found: " + N(work.Position(r)) + " at distance: " + NumText(distance), 0);
  }
  Place(out, work.Point(r));
  DebugLog("FullSecSort: Adding " + N(out.Count()) + " point", 10);
  points b = out.Item(out.Count());
  work.Remove(r);

  const long m = work.Count();
  // Each pass either places a point or takes one back, so when points are taken back some stay
  // unplaced after the m passes; they are counted in report.left.
  for (long t = 1; t <= m && work.Count() > 0; ++t) {
    // Scaled by n while t runs only to n - 2, so with 10 points the bar reaches 80.
    Bar(progress, static_cast<double>(t) / static_cast<double>(n) * 100.0);
    double angle = 0;
    r = ClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 45);
    // Stuck: search again from the point before the last, walking along the step that led to it.
    if (r < 0 && out.Count() > 3) {
      a = out.Item(out.Count() - 2);
      b = out.Item(out.Count() - 1);
      r = ClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 45);
    }
    if (r < 0) r = ClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 89);
    if (r < 0 && out.Count() <= 2) {
      // Never drop a start point: step on to the nearest remaining point instead.
      b = out.Item(out.Count());
      a = out.Item(out.Count() - 1);
      r = NearestOrFirst(work, b.x, b.y);
    }
    if (r >= 0) {
      Place(out, work.Point(r));
      if (Logs(10)) {
        DebugLog("FullSecSort: Adding " + N(out.Count()) + " point, input section has " +
                     N(work.Count()) + " points left.",
                 10);
      }
      // The next step's direction starts at the old b; after a back-up that b is the point before
      // the last, not the last.
      a = b;
      b = out.Item(out.Count());
      work.Remove(r);
    } else {
      if (Logs(10)) {
        DebugLog("FullSecSort: Removing " + N(out.Count()) + " point, input section has " +
                     N(work.Count()) + " points left.",
                 10);
      }
      ++report.removed;
      // Only reached with more than two points placed, so the two start points are never removed
      // and a and b stay valid.
      out.Remove(out.Count());
      a = out.Item(out.Count() - 1);
      b = out.Item(out.Count());
    }
  }
  report.left = work.Count();
  section = std::move(out);
}

}  // namespace zantrel
