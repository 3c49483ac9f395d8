// The routine language of kormetsim: what each line means, what is refused, and that a saved
// routine reads back the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/kormet/HostReport.h"
#include "sim/kormet/Routine.h"

namespace zantrel::kormetsim {
namespace {

// ParseCommand returns an empty value and fills error when it refuses a line. DIM takes an ID,
// type, measured, nominal, plus and minus. AXIS takes the same without the ID, so minus is its
// fifth number. Quotes are removed from ASSIGN values and RUN arguments. Arguments keep their
// spaces and backslashes. BP sets the breakpoint and RUNWAIT sets wait.
TEST(RoutineLanguage, CommandsCarryTheirFields) {
  std::string error;
  auto dim = ParseCommand("DIM LOC1 1002 1.23456 1.23 0.005 0.005", error);
  ASSERT_TRUE(dim) << error;
  EXPECT_EQ(dim->kind, Kind::Dimension);
  EXPECT_EQ(dim->id, "LOC1");
  EXPECT_EQ(dim->type, 1002);
  EXPECT_NEAR(dim->Deviation(), 0.00456, 1e-12);

  auto header = ParseCommand("DIM LOC2 1000", error);
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->hasValues);

  auto axis = ParseCommand("AXIS 1003 2 2.01 0.02 0.03", error);
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->id, "");
  EXPECT_DOUBLE_EQ(axis->minus, 0.03);

  auto assign = ParseCommand("ASSIGN SHNKVAL = \"1.5 mm\"", error);
  ASSERT_TRUE(assign);
  EXPECT_EQ(assign->type, kTypeAssign);
  EXPECT_EQ(assign->name, "SHNKVAL");
  EXPECT_EQ(assign->value, "1.5 mm");

  auto trace = ParseCommand("TRACE Operator = Smith", error);
  ASSERT_TRUE(trace);
  EXPECT_EQ(trace->kind, Kind::Trace);
  EXPECT_EQ(trace->value, "Smith");

  auto run =
      ParseCommand("BP RUNWAIT \"/opt/dev tab/devtab\" \"C:\\rep\\out file.txt\" LOC1", error);
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->breakpoint);
  EXPECT_TRUE(run->wait);
  EXPECT_EQ(run->args,
            (std::vector<std::string>{"/opt/dev tab/devtab", "C:\\rep\\out file.txt", "LOC1"}));
}

TEST(RoutineLanguage, MalformedLinesAreRefusedWithTheReason) {
  const char* bad[] = {"DIM LOC1",
                       "DIM LOC1 1002 1 2 3",
                       "AXIS 1002 1 2 3",
                       "AXIS X 1 2 3 4",
                       "ASSIGN",
                       "LOADPROBE",
                       "PAUSE",
                       "PAUSE -1",
                       "REPORT",
                       "SCAN a b",
                       "RUN",
                       "MEASURE ALL"};
  for (const char* line : bad) {
    std::string error;
    // Each line has too few or too many fields, a non-numeric type, an invalid value or an unknown
    // keyword. Every refusal must also give a reason.
    EXPECT_FALSE(ParseCommand(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  std::string error;
  EXPECT_FALSE(ParseRoutine({"COMMENT ok", "FLY AWAY"}, error));
  // ParseRoutine numbers lines from 1 and names only the first word of the unknown line.
  EXPECT_EQ(error, "line 2: unknown command FLY");
}

TEST(RoutineLanguage, ASavedRoutineReadsBackTheSame) {
  const std::vector<std::string> source{"! comment lines are not commands",
                                        "PARTNAME BLADE_1",
                                        "SERIAL \"SN 7\"",
                                        "DIM LOC1 1000",
                                        "AXIS 1002 1.5 1.4 0.1 0.1",
                                        "ASSIGN SHNKVAL = 2.5",
                                        "TRACE \"Lot No\" = \"\"",
                                        "LOADPROBE PROBE1.prb",
                                        "BP STATUS halfway there",
                                        "PAUSE 0.5",
                                        "SCAN in.txt ${APP}/noms out.rtf"};
  std::string error;
  auto routine = ParseRoutine(source, error);
  ASSERT_TRUE(routine) << error;
  EXPECT_EQ(routine->partName, "BLADE_1");
  EXPECT_EQ(routine->serialNumber, "SN 7");
  // The comment, PARTNAME and SERIAL lines are not commands, so 11 lines give 8 commands: index 3
  // is the TRACE and index 5 the BP STATUS.
  ASSERT_EQ(routine->commands.size(), 8u);
  EXPECT_EQ(routine->commands[3].name, "Lot No");
  EXPECT_EQ(routine->commands[3].value, "");

  // The second parse is compared with the lines rendered from the first, not with the source, so
  // spelling differences in the source do not matter.
  auto again = ParseRoutine(RoutineLines(*routine), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(RoutineLines(*again), RoutineLines(*routine));
  EXPECT_EQ(again->serialNumber, "SN 7");
  EXPECT_TRUE(again->commands[5].breakpoint);
}

// Each value ends in the same column as its heading, on dimension and axis lines alike.
TEST(HostReport, ValuesStandUnderTheirHeadings) {
  Routine routine;
  std::string error;
  for (const char* line : {"DIM STACK 1000", "AXIS 1100 0.012 0 0.05 0.05",
                           "DIM LOC1 1002 1.23456 1.23 0.005 0.005"}) {
    auto command = ParseCommand(line, error);
    ASSERT_TRUE(command) << error;
    routine.commands.push_back(*command);
  }
  const auto lines = ReportLines(routine, {});
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Dimension", 0) == 0;
  });
  ASSERT_NE(header, lines.end());
  // Columns are measured from the header: measEnd is just past "Meas" and devEnd just past "Dev".
  const size_t measEnd = header->find("Meas") + 4, devEnd = header->find("Dev") + 3;
  for (const char* row : {"  STACK ", "LOC1"}) {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(row, 0) == 0; });
    ASSERT_NE(it, lines.end()) << row;
    // The axis line under DIM STACK starts indented. Values print with four decimals, so 0.012
    // reads "0.0120" and 1.23456 reads "1.2346". A row as long as devEnd ends in the deviation
    // column.
    const std::string meas = row[0] == ' ' ? "0.0120" : "1.2346";
    EXPECT_EQ(it->find(meas) + meas.size(), measEnd) << *it;
    EXPECT_EQ(it->size(), devEnd) << *it;
  }
}

}  // namespace
}  // namespace zantrel::kormetsim
