// The decoder against its reference on reports as the simulated host writes them: the reports
// every test of the measurement road reads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/rtf/RtfRichText.h"
#include "sim/kormet/Rtf.h"
#include "tests/richtext/ReferenceRtf.h"

namespace zantrel {
namespace {

TEST(RtfEquivalence, SameAsTheReferenceOnHostReports) {
  std::mt19937 rng(7);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int report = 0; report < 500; ++report) {
    std::vector<std::string> lines;
    std::string text;  // one line per paragraph, every byte as the host had it
    for (int n = below(80); n > 0; --n) {
      std::string line = below(4) == 0 ? "POINTDATA section " + std::to_string(n)
                                       : "PNT" + std::to_string(n) + " 1.25000   -0.50000   3.0";
      // Any byte at all: braces, backslashes, tabs, control and code-page bytes are escaped.
      for (int extra = below(4); extra > 0; --extra) line += static_cast<char>(below(256));
      lines.push_back(line);
      text += line + "\r\n";
    }
    const std::string document = kormetsim::RtfDocument(lines);
    ASSERT_EQ(reference::Difference(document), "") << "report " << report << "\n"
                                                   << reference::Shown(document);
    ASSERT_EQ(RtfRichText().ToPlainText(document), text) << "report " << report;
  }
}

}  // namespace
}  // namespace zantrel
