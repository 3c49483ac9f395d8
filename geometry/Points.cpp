/*
 * Stores section points and sets of sections behind 1-based positions, turning each position into
 * a vector index through CheckedPosition, which throws std::out_of_range naming the collection and
 * the valid range. It also formats points as text: AppendPointLine builds a line, PointLineText
 * puts it in a fresh string, and WritePointLine looks the point up by number and adds CR LF.
 */
#include "geometry/Points.h"

#include <stdexcept>

#include "foundation/Format.h"

namespace zantrel {

namespace {

// Position 1 maps to index 0 and count to count-1. With count 3, positions 0 and 4 throw, and an
// empty collection rejects every position.
size_t CheckedPosition(long index, size_t count, const char* what) {
  if (index < 1 || static_cast<size_t>(index) > count) {
    throw std::out_of_range(std::string(what) + ": position " + std::to_string(index) +
                            " outside 1.." + std::to_string(count));
  }
  return static_cast<size_t>(index - 1);
}

}  // namespace

points& ijk::Add(double x, double y, double z, double i, double j, double k, double ltol,
                 double utol) {
  // The returned reference lasts only until the next Add, because the vector may move its elements
  // when it grows.
  points_.push_back(points{x, y, z, i, j, k, ltol, utol});
  return points_.back();
}

points& ijk::Add(const points& p) {
  points_.push_back(p);
  return points_.back();
}

points& ijk::Item(long index) {
  return points_[CheckedPosition(index, points_.size(), "ijk")];
}

const points& ijk::Item(long index) const {
  return points_[CheckedPosition(index, points_.size(), "ijk")];
}

void ijk::Remove(long index) {
  points_.erase(points_.begin() +
                static_cast<std::ptrdiff_t>(CheckedPosition(index, points_.size(), "ijk")));
}

double ijk::AverageZ() const {
  if (points_.empty()) throw std::domain_error("AverageZ of a section without points");
  double sum = 0;
  for (const points& p : points_) sum += p.z;
  return sum / static_cast<double>(points_.size());
}

ijk& SectionSet::Add(ijk section) {
  sections_.push_back(std::move(section));
  return sections_.back();
}

ijk& SectionSet::Item(long index) {
  return sections_[CheckedPosition(index, sections_.size(), "section set")];
}

const ijk& SectionSet::Item(long index) const {
  return sections_[CheckedPosition(index, sections_.size(), "section set")];
}

void CopySection(ijk& destination, const ijk& source) {
  // Removing from the last position downward keeps every remaining position valid and shifts no
  // elements.
  for (long n = destination.Count(); n >= 1; --n) destination.Remove(n);
  destination.Reserve(source.Count());
  // Only the coordinates and the vector are passed, so the copies' ltol and utol take Add's
  // default of 0.
  for (const points& p : source) destination.Add(p.x, p.y, p.z, p.i, p.j, p.k);
}

std::string FormatCoord(double value) {
  return FormatFixed(value, 5);
}

void AppendPointLine(std::string& out, const points& p, const std::string& endText,
                     bool coordinatesOnly, double& factor) {
  // factor is a reference, so the corrected 1 goes back to the caller, and a caller passing the
  // same variable to later lines gets 1 from then on.
  if (factor <= 0) factor = 1;
  const auto value = [&out](double v) {
    AppendFixed(out, v, 5);
    out.append("   ");
  };
  value(p.x * factor);
  value(p.y * factor);
  value(p.z * factor);
  if (!coordinatesOnly) {
    value(p.i);
    value(p.j);
    value(p.k);
  }
  out += endText;
}

std::string PointLineText(const points& p, const std::string& endText, bool coordinatesOnly,
                          double& factor) {
  std::string line;
  // Reserves 16 characters for each of the six values and their blanks, plus the end text.
  line.reserve(96 + endText.size());
  AppendPointLine(line, p, endText, coordinatesOnly, factor);
  return line;
}

void WritePointLine(std::ostream& file, const ijk& section, long pointNumber,
                    const std::string& endText, bool coordinatesOnly, double& factor) {
  // Item checks the 1-based point number and throws std::out_of_range before anything is written
  // to the file.
  file << PointLineText(section.Item(pointNumber), endText, coordinatesOnly, factor) << "\r\n";
}

}  // namespace zantrel
