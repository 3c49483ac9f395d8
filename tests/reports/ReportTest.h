#pragma once
// A zone's report setting: test platform, zones, options fields and folders below the test's
// program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ZoneState.h"
#include "platform/RichText.h"
#include "platform/testing/TestPlatform.h"
#include "reports/ReportJob.h"

namespace zantrel::test {

// Reads blade.rtf as the plain text it is in the tests.
class PlainReportText : public RichText {
 public:
  std::string ToPlainText(const std::string& content) override { return content; }
};

struct ReportSetting {
  ReportSetting() {
    const std::filesystem::path root = tp.Folder();
    folders.programFolder = root.string();
    folders.localBlades = (root / "blades").string();
    folders.localFixtures = (root / "fixtures").string();
    folders.localPrograms = (root / "kormet programs").string();
    folders.blades = (root / "net" / "blades").string();
    folders.fixtures = (root / "net" / "fixtures").string();
    folders.programs = (root / "net" / "programs").string();
    job.richText = &plain;
  }

  ReportSetting(const ReportSetting&) = delete;
  ReportSetting& operator=(const ReportSetting&) = delete;

  TestPlatform tp;
  Zones zones;
  InspOptionsModel options;
  ReportFolders folders;
  PlainReportText plain;
  ReportJob job{zones, options, folders};
};

class ReportTest : public ::testing::Test, public ReportSetting {};

// Ticks boxes of the zone carrying the codes, one column each.
inline void Tick(InspOptionsModel& options, int zone, const std::vector<std::string>& codes) {
  int column = 0;
  for (const auto& code : codes) {
    FeatureBox& box = options.Feature(zone, ++column);
    box.tag = code;
    box.visible = box.enabled = box.checked = true;
  }
}

// Statistics field k named name (its tag), with a label of its own, holding the value.
inline void Stat(InspOptionsModel& options, int k, const std::string& name,
                 const std::string& value) {
  options.lblStat[static_cast<size_t>(k)].text = "Label of " + name;
  options.cmbStat[static_cast<size_t>(k)].tag = name;
  options.cmbStat[static_cast<size_t>(k)].text = value;
}

}  // namespace zantrel::test
