/*
 * Turns stored values into capability figures and a worst-first summary. Values are either summed
 * into Sums about a shift (Add, with Merge joining groups summed about other shifts) or given as a
 * list. Each CapabilityOf form derives n, mean and s, then FillIndices adds Cp and Cpk from the
 * Limits that ToleranceLimits builds from a nominal and signed tolerances. Summarise joins the
 * database groups of each operation, section and calc, takes the limits of each key's latest group
 * and sorts the rows.
 */
#include "stats/Capability.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zantrel::stats {

// The minus tolerance is added because it is stored signed: nominal 10, plus 0.005 and minus
// -0.003 give upper 10.005 and lower 9.997.
Limits ToleranceLimits(std::optional<double> nominal, std::optional<double> plusTol,
                       std::optional<double> minusTol) {
  Limits limits;
  limits.nominal = nominal;
  if (nominal && plusTol) limits.upper = *nominal + *plusTol;
  if (nominal && minusTol) limits.lower = *nominal + *minusTol;
  return limits;
}

void Sums::Add(double x, bool oot) {
  // A shift set before the first Add is kept; otherwise the first value becomes it.
  if (n == 0 && shift == 0) shift = x;  // no shift chosen: the first value
  const double d = x - shift;
  ++n;
  sum += d;
  sumSquares += d * d;
  if (oot) ++outOfTolerance;
}

void Sums::Merge(const Sums& other) {
  if (other.n == 0) return;
  // An empty group takes the other whole, shift included, so nothing needs re-centring.
  if (n == 0) {
    *this = other;
    return;
  }
  // Re-centre the other group's sums on this shift: x - a = (x - b) + (b - a).
  const double k = other.shift - shift;
  const double on = static_cast<double>(other.n);
  sum += other.sum + on * k;
  // Each squared term becomes (d + k)^2 = d^2 + 2kd + k^2. With this shift 2, the other shift 5 (k
  // 3) and values 6 and 7, the other sums 3 and 5 become 9 and 41, which are 4 + 5 and 16 + 25.
  sumSquares += other.sumSquares + 2 * k * other.sum + on * k * k;
  n += other.n;
  outOfTolerance += other.outOfTolerance;
}

namespace {

void FillIndices(Capability& c, const Limits& limits) {
  // Without a mean, or with s not above 0 (fewer than two values, or all equal), Cp and Cpk stay
  // empty, so nothing is divided by zero.
  if (!c.mean || !c.s || !(*c.s > 0)) return;
  const double s = *c.s;
  if (limits.upper && limits.lower) c.cp = (*limits.upper - *limits.lower) / (6 * s);
  std::optional<double> cpk;
  if (limits.upper) cpk = (*limits.upper - *c.mean) / (3 * s);
  if (limits.lower) {
    const double low = (*c.mean - *limits.lower) / (3 * s);
    // Cpk is the nearer side. Limits 9.997 and 10.005, mean 10.002 and s 0.001 give 1.0 above and
    // 1.667 below, so 1.0. With one limit it is that side alone.
    cpk = cpk ? std::min(*cpk, low) : low;
  }
  c.cpk = cpk;
}

}  // namespace

Capability CapabilityOf(const Sums& sums, const Limits& limits) {
  Capability c;
  c.n = sums.n;
  c.outOfTolerance = sums.outOfTolerance;
  if (sums.n == 0) return c;
  const double n = static_cast<double>(sums.n);
  const double meanOffset = sums.sum / n;
  c.mean = sums.shift + meanOffset;
  if (sums.n >= 2) {
    // The sum of d^2 minus (sum d)^2/n. It is clamped at 0 because rounding can leave it slightly
    // negative, and sqrt would then give NaN.
    const double squares = std::max(0.0, sums.sumSquares - sums.sum * meanOffset);
    c.s = std::sqrt(squares / (n - 1));
  }
  FillIndices(c, limits);
  return c;
}

Capability CapabilityOf(const std::vector<double>& values, const std::vector<bool>& oot,
                        const Limits& limits) {
  Capability c;
  c.n = values.size();
  c.outOfTolerance = static_cast<size_t>(std::count(oot.begin(), oot.end(), true));
  if (values.empty()) return c;
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  c.mean = mean;
  if (values.size() >= 2) {
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    c.s = std::sqrt(squares / static_cast<double>(values.size() - 1));
  }
  FillIndices(c, limits);
  return c;
}

std::vector<std::optional<double>> MovingMean(const std::vector<double>& values, size_t window) {
  std::vector<std::optional<double>> out(values.size());
  if (window == 0) return out;
  // Summed afresh over each window: no drift from adding and taking away over 100,000 values.
  double sum = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    sum += values[i];
    if (i >= window) sum -= values[i - window];
    // The first window-1 entries stay empty: window 3 gives its first mean at place 2.
    if (i + 1 >= window) {
      // At every 1024th place the window is summed again from its values, which drops the rounding
      // that the running additions and subtractions gathered.
      if ((i + 1) % 1024 == 0) {
        sum = 0;
        for (size_t k = i + 1 - window; k <= i; ++k) sum += values[k];
      }
      out[i] = sum / static_cast<double>(window);
    }
  }
  return out;
}

std::vector<SummaryRow> Summarise(const std::vector<SummaryGroup>& groups) {
  struct Merged {
    Sums sums;
    const SummaryGroup* latest = nullptr;
  };
  std::map<std::tuple<std::string, std::string, std::string>, Merged> byCalc;
  for (const SummaryGroup& g : groups) {
    Merged& m = byCalc[{g.operation, g.section, g.calc}];
    m.sums.Merge(g.sums);
    // Times compare as text, which orders 'YYYY-MM-DD HH:MM:SS' by time; on equal times the first
    // such group keeps its limits.
    if (!m.latest || g.lastMeasured > m.latest->lastMeasured) m.latest = &g;
  }
  std::vector<SummaryRow> rows;
  rows.reserve(byCalc.size());
  for (const auto& [key, m] : byCalc) {
    SummaryRow row;
    std::tie(row.operation, row.section, row.calc) = key;
    row.limits = ToleranceLimits(m.latest->nominal, m.latest->plusTol, m.latest->minusTol);
    row.capability = CapabilityOf(m.sums, row.limits);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
    const auto& x = a.capability;
    const auto& y = b.capability;
    // Rows with a Cpk come first, lowest first. stable_sort keeps the map's key order among equal
    // rows.
    if (x.cpk && y.cpk) return *x.cpk < *y.cpk;
    if (x.cpk || y.cpk) return x.cpk.has_value();
    return x.OotShare() > y.OotShare();
  });
  return rows;
}

}  // namespace zantrel::stats
