#pragma once
// Process capability of one calculation's stored values: n, mean, sample standard deviation,
// Cp, Cpk, the share out of tolerance and the moving mean.
//
// Tolerance convention of the database: plus_tol and minus_tol are the limits of the deviation
// as the analysis result prints them ("0.0050", "-0.0030"), the host's tolerance sizes stored
// the same way (its minus size negated). So USL = nominal + plus_tol, LSL = nominal + minus_tol,
// and a one-sided band (both limits above the nominal) keeps its meaning.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zantrel::stats {

struct Limits {
  std::optional<double> nominal;
  std::optional<double> upper;  // USL
  std::optional<double> lower;  // LSL
};

// The limits of a stored value; a side without its tolerance (or without a nominal) has none.
Limits ToleranceLimits(std::optional<double> nominal, std::optional<double> plusTol,
                       std::optional<double> minusTol);

// Sums of the values taken about a shift near them (the nominal), so the variance keeps its
// precision when the spread is tiny beside the values themselves.
struct Sums {
  size_t n = 0;
  size_t outOfTolerance = 0;
  double shift = 0;
  double sum = 0;         // of (x - shift)
  double sumSquares = 0;  // of (x - shift)^2

  void Add(double x, bool oot);
  // Adds another group's sums (taken about any shift).
  void Merge(const Sums& other);
};

struct Capability {
  size_t n = 0;
  size_t outOfTolerance = 0;
  std::optional<double> mean;  // n >= 1
  std::optional<double> s;     // sample standard deviation (n - 1), n >= 2
  std::optional<double> cp;    // both limits and s > 0
  std::optional<double> cpk;   // at least one limit and s > 0
  // Out-of-tolerance values over n (0 when n is 0).
  double OotShare() const { return n ? static_cast<double>(outOfTolerance) / n : 0.0; }
};

Capability CapabilityOf(const Sums& sums, const Limits& limits);
// Exact two-pass figures of a list of values with their out-of-tolerance flags.
Capability CapabilityOf(const std::vector<double>& values, const std::vector<bool>& oot,
                        const Limits& limits);

// Trailing moving mean over `window` values: entry i is the mean of values i-window+1 .. i, and
// empty for the first window-1 entries.
std::vector<std::optional<double>> MovingMean(const std::vector<double>& values, size_t window);

// One line of a part's capability summary.
struct SummaryRow {
  std::string operation;
  std::string section;  // empty: a host dimension
  std::string calc;
  Limits limits;  // those of the latest measurement
  Capability capability;
};

// One group of stored values with equal limits, as the database sums it up.
struct SummaryGroup {
  std::string operation, section, calc;
  std::optional<double> nominal, plusTol, minusTol;
  std::string lastMeasured;  // 'YYYY-MM-DD HH:MM:SS' of its latest value
  Sums sums;
};

// Merges the groups of each calculation (limits from its latest group) and orders the lines
// worst first: lowest Cpk first; lines without a Cpk after them, most out of tolerance first.
std::vector<SummaryRow> Summarise(const std::vector<SummaryGroup>& groups);

}  // namespace zantrel::stats
