/*
 * Reference versions of two section sorts that turn an unordered ijk of points into a chain from a
 * chosen 1-based start point. RefSecSort always links the nearest remaining point. RefFullSecSort
 * keeps a heading from the last two points placed and asks RefClosestForwardPt for the nearest
 * point ahead, within 45 and then 89 degrees; when none qualifies it backs out the last point.
 * Both work on a copy, move points from it into a new output one at a time, and assign the output
 * back only at the end, so a bad start leaves the section as it was.
 */
#pragma once
// The section sorts as first written: straightforward scans over copies of the remaining
// points. The sorts in geometry/ must give the same sections and the same log lines.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Debug.h"
#include "geometry/Points.h"
#include "geometry/Progress.h"
#include "geometry/Support.h"
#include "geometry/blMath.h"

namespace zantrel::reference {

inline std::string N(long value) {
  return std::to_string(value);
}

// Walks the remaining points nearest-first from B. It returns the section's 1-based number of the
// first point whose turn away from the A-to-B heading is below testAngle, or 0 when none is; angle
// is written only on success.
inline long RefClosestForwardPt(const ijk& section, double xA, double xB, double yA, double yB,
                                double& angle, double testAngle) {
  if (Logs(10)) DebugLog("ClosestForwardPt: Start: Test Angle is: " + NumText(testAngle), 10);
  ijk copy;
  CopySection(copy, section);
  // Numbers of the copy's points in the section given, kept beside the copy as it shrinks.
  std::vector<long> numbers(static_cast<size_t>(section.Count()));
  // Point n of the copy starts as number n, and erasing in step with copy.Remove keeps each entry
  // pointing back to the section's numbering.
  for (size_t n = 0; n < numbers.size(); ++n) numbers[n] = static_cast<long>(n) + 1;

  const double walking = LineAngle(xA, xB, yA, yB);
  long result = 0;
  double distance = 0;
  double measured = 0;
  // Every remaining point is a candidate, the last one too.
  const long attempts = section.Count();
  for (long attempt = 1; attempt <= attempts; ++attempt) {
    long candidate = 0;
    // CClosestXY can return a point lying exactly on B, and gives 0 only when the copy is empty.
    CClosestXY(copy, xB, yB, candidate, distance);
    if (candidate == 0) break;
    const points c = copy.Item(candidate);
    const long number = numbers[static_cast<size_t>(candidate - 1)];
    copy.Remove(candidate);
    numbers.erase(numbers.begin() + (candidate - 1));
    const double toCandidate = LineAngle(xB, c.x, yB, c.y);
    const double difference = std::fabs(walking - toCandidate);
    // Folds the difference into 0..180: walking at 350 with the candidate at 10 gives a difference
    // of 340 and a turn of 20.
    const double turn = Minimum(360 - difference, difference);
    // The test is strictly below, so a candidate at exactly testAngle is rejected and the next
    // nearest is tried.
    if (turn < testAngle) {
      result = number;
      measured = turn;
      angle = turn;
      break;
    }
    if (Logs(0)) {
      DebugLog("ClosestForwardPt Failed Angle: " + N(number) +
                   " at distance: " + NumText(distance) + " and angle: " + NumText(turn) +
                   " Test Angle: " + NumText(testAngle),
               0);
    }
  }
  if (Logs(0)) {
    DebugLog("ClosestForwardPt found: " + N(result) + " at distance: " + NumText(distance) +
                 " and Measured Angle: " + NumText(measured) +
                 " and Test Angle: " + NumText(testAngle),
             0);
  }
  return result;
}

inline void RefBar(Progress& progress, double value) {
  // Values above 100 are clamped, and the rest are rounded to the nearest whole percent.
  progress.SetValue(static_cast<int>(std::lround(Minimum(value, 100))));
  progress.Refresh();
}

// ClosestXY, or the first remaining point when every one lies on (x, y) or 9999 and more away.
inline long RefNearestOrFirst(const ijk& remaining, double x, double y) {
  // ClosestXY also gives 0 for an empty section; then that 0 is passed back rather than 1.
  const long r = ClosestXY(remaining, x, y);
  if (r != 0 || remaining.Count() == 0) return r;
  DebugLog("SecSort: no point nearer than 9999 apart from the last one, taking point 1.", 9);
  return 1;
}

inline bool RefStartValid(const ijk& section, long start, const char* who) {
  // Start is 1-based and must name an existing point, so an empty section rejects every start.
  if (start >= 1 && start <= section.Count()) return true;
  DebugLog(std::string(who) + ": start point " + N(start) + " is not a point of the section of " +
               N(section.Count()) + " points, section left as it was.",
           0);
  return false;
}

inline void RefSecSort(ijk& section, long start, Progress& progress) {
  DebugLog("SecSort: Start", 9);
  if (!RefStartValid(section, start, "SecSort")) return;
  ijk work;
  CopySection(work, section);
  ijk out;
  out.Reserve(work.Count());
  out.Add(work.Item(start));
  work.Remove(start);
  const long m = work.Count();
  // Takes exactly m more points, so every point of the section ends up in the output once.
  for (long t = 1; t <= m; ++t) {
    // m is counted after the start is removed, so the bar reaches 100 on the last step; when m is
    // 0 the body never runs.
    RefBar(progress, static_cast<double>(t) / static_cast<double>(m) * 100.0);
    const points& last = out.Item(out.Count());
    const long r = RefNearestOrFirst(work, last.x, last.y);
    out.Add(work.Item(r));
    work.Remove(r);
  }
  section = std::move(out);
}

inline void RefFullSecSort(ijk& section, long start, Progress& progress) {
  DebugLog("FullSecSort: Start", 9);
  if (!RefStartValid(section, start, "FullSecSort")) return;
  const long n = section.Count();
  ijk work;
  CopySection(work, section);
  ijk out;
  out.Reserve(n);
  out.Add(work.Item(start));
  work.Remove(start);
  DebugLog("FullSecSort: Adding " + N(out.Count()) + " point", 10);
  // a and b are the last two points placed, and the heading from a to b steers
  // RefClosestForwardPt.
  points a = out.Item(1);
  if (work.Count() == 0) {
    section = std::move(out);
    return;
  }
  long r = 0;
  double distance = 0;
  // The second point is the plain nearest to the start, with no heading yet; unlike ClosestXY,
  // this can pick a point lying on the start.
  CClosestXY(work, a.x, a.y, r, distance);
  out.Add(work.Item(r));
  DebugLog("FullSecSort: Adding " + N(out.Count()) + " point", 10);
  points b = work.Item(r);
  work.Remove(r);

  const long m = work.Count();
  for (long t = 1; t <= m && work.Count() > 0; ++t) {
    // Divides by n, the whole section, so the bar stops short of 100: with 10 points t reaches 8
    // and the bar reaches 80.
    RefBar(progress, static_cast<double>(t) / static_cast<double>(n) * 100.0);
    double angle = 0;
    r = RefClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 45);
    // Retries with a heading one point further back, from the third-last to the second-last point
    // placed; a and b keep these values for the 89-degree try.
    if (r == 0 && out.Count() > 3) {
      a = out.Item(out.Count() - 2);
      b = out.Item(out.Count() - 1);
      r = RefClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 45);
    }
    if (r == 0) r = RefClosestForwardPt(work, a.x, b.x, a.y, b.y, angle, 89);
    // Inside the loop work is never empty, so RefNearestOrFirst always returns a point here and
    // this branch never leaves r at 0.
    if (r == 0 && out.Count() <= 2) {
      // Never drop a start point: step on to the nearest remaining point instead.
      b = out.Item(out.Count());
      a = out.Item(out.Count() - 1);
      r = RefNearestOrFirst(work, b.x, b.y);
    }
    if (r != 0) {
      out.Add(work.Item(r));
      if (Logs(10)) {
        DebugLog("FullSecSort: Adding " + N(out.Count()) + " point, input section has " +
                     N(work.Count()) + " points left.",
                 10);
      }
      // The heading moves on so that it ends at the point just added.
      a = b;
      b = work.Item(r);
      work.Remove(r);
    } else {
      if (Logs(10)) {
        DebugLog("FullSecSort: Removing " + N(out.Count()) + " point, input section has " +
                     N(work.Count()) + " points left.",
                 10);
      }
      // This branch is reached only with more than two points placed, so at least two remain after
      // the drop to form the new heading. The dropped point is not put back into work.
      out.Remove(out.Count());
      a = out.Item(out.Count() - 1);
      b = out.Item(out.Count());
    }
  }
  section = std::move(out);
}

}  // namespace zantrel::reference
