/*
 * Checks how SectionSet loads a zone's tolerance sections from a file written through the
 * BladeTest fixture's Part helper. Each test arranges part P1 in zone 2 with flavor QUENBY1 and
 * calls SectionSet(blade). It then compares the resulting name/selected/default table, the zone's
 * PartNo, the logged messages and the count of observer notifications. A good file keeps PartNo
 * and notifies once. A bad or missing file leaves exactly one message and an empty PartNo. A zone
 * with no flavor is left untouched.
 */
#include "bladefiles/ToleranceFile.h"

#include "BladeTest.h"

namespace zantrel {
namespace {

// Counts SectionUpdate calls so tests can check whether, and how often, SectionSet notifies its
// observer.
class Counter : public SectionObserver {
 public:
  void SectionUpdate() override { ++updates; }
  int updates = 0;
};

class Tolerances : public BladeTest {
 protected:
  void SetUp() override {
    // The counter has to be registered before any SectionSet call, or nothing is counted.
    blade.sectionObserver = &counter;
    UsePart("P1", 2);
    // A non-empty flavor is needed for SectionSet to read anything (see
    // ZoneWithoutFlavorKeepsItsTable). TolExt picks the file, P1.tol here; the .te test switches
    // it.
    Zone().Flavor = "QUENBY1";
    Zone().TolExt = ".tol";
    // This is the zone number given to UsePart; the failure tests check that it stays 2.
    zones.gzone = 2;
  }
  // "label:selected:default" per section.
  std::vector<std::string> Table() {
    std::vector<std::string> rows;
    // Section slots run from 1 to SectionCount, so slot 0 never appears in the table.
    for (int n = 1; n <= Zone().SectionCount; ++n) {
      rows.push_back(Zone().SectionName[n] + ":" + (Zone().SectionSelected[n] ? "1" : "0") + ":" +
                     (Zone().SectionDefault[n] ? "1" : "0"));
    }
    return rows;
  }
  Counter counter;
};

TEST_F(Tolerances, TolSectionsAndTheirDefaults) {
  // The '!' line adds no section, so the three sections match NUM_SECT 3.0. The indented "SECTION
  // C, DEFAULT" still yields name C but, as the table shows, is not marked default. ROOTSECT and
  // TIPSECT select nothing.
  Part("P1", "P1.tol",
       "! tolerances of P1\n"
       "NUM_SECT = 3.0\n"
       "SECTION A DEFAULT\n"
       "SECTION B\n"
       "! SECTION X DEFAULT\n"
       "  SECTION C, DEFAULT\n"
       "ROOTSECT A\n"
       "TIPSECT C\n"
       "LETHCK 0.01 -0.01\n");
  // This is a stale selection past the new section count; SectionSet must clear it.
  Zone().SectionSelected[7] = true;
  SectionSet(blade);
  EXPECT_EQ(Table(), (std::vector<std::string>{"A:1:1", "B:0:0", "C:0:0"}));
  EXPECT_FALSE(Zone().SectionSelected[7]);
  EXPECT_EQ(Zone().PartNo, "P1");
  EXPECT_EQ(counter.updates, 1);
  EXPECT_TRUE(Messages().empty());
}

// The declared count is truncated: 2.9 declares two sections.
TEST_F(Tolerances, DeclaredCountWithAFractionIsTruncated) {
  // This form has no '=', unlike "NUM_SECT = 3.0" above, and is read all the same.
  Part("P1", "P1.tol", "NUM_SECT 2.9\nSECTION A DEFAULT\nSECTION B\n");
  SectionSet(blade);
  EXPECT_EQ(Table(), (std::vector<std::string>{"A:1:1", "B:0:0"}));
  EXPECT_EQ(Zone().PartNo, "P1");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Tolerances, InconsistentTolFilesDropTheZone) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const std::string path = PartPath("P1", "P1.tol");
  // Each case must yield exactly one message. A missing NUM_SECT counts as 0. With no SECTION
  // lines, the zero-section error replaces the mismatch message. 9223372036854775808 is one past
  // the largest signed 64-bit value.
  const Case cases[] = {
      {"count",
       "NUM_SECT 5\nSECTION A x\nSECTION B x\nSECTION C x\nSECTION D x\nSECTION E x\nSECTION F x",
       "Tolerance file NUM_SECT parameter (5) and tolerance file counted sections (6) are not "
       "equal."},
      {"zero", "NUM_SECT 0\nLETHCK 1 2", "Error Zero sections found in " + path + "."},
      {"no count", "SECTION A x",
       "Tolerance file NUM_SECT parameter (0) and tolerance file "
       "counted sections (1) are not equal."},
      {"bad count", "NUM_SECT lots\nSECTION A x",
       "Line read error in tolerance file " + path + " Line: NUM_SECT lots"},
      // Counts no whole number can hold are unreadable, not converted into nonsense.
      {"huge count", "NUM_SECT 1e30\nSECTION A x",
       "Line read error in tolerance file " + path + " Line: NUM_SECT 1e30"},
      {"too big a count", "NUM_SECT 9223372036854775808\nSECTION A x",
       "Line read error in tolerance file " + path + " Line: NUM_SECT 9223372036854775808"},
      {"infinite count", "NUM_SECT inf\nSECTION A x",
       "Line read error in tolerance file " + path + " Line: NUM_SECT inf"},
      {"nan count", "NUM_SECT nan\nSECTION A x",
       "Line read error in tolerance file " + path + " Line: NUM_SECT nan"},
  };
  for (const Case& c : cases) {
    // Earlier messages are dropped and P1 is reattached, because the previous case's failure
    // emptied PartNo.
    tp.op.Clear();
    UsePart("P1", 2);
    zones.gzone = 2;
    Part("P1", "P1.tol", c.text);
    SectionSet(blade);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(zones.Zone(2).PartNo, "") << c.name;
    EXPECT_EQ(zones.gzone, 2) << c.name;
  }
  // No failing case may notify the observer.
  EXPECT_EQ(counter.updates, 0);
}

TEST_F(Tolerances, MissingFileDropsTheZone) {
  // No Part call is made, so P1.tol does not exist.
  SectionSet(blade);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Tolerance file " + PartPath("P1", "P1.tol") + " not found."});
  EXPECT_EQ(Zone().PartNo, "");
}

TEST_F(Tolerances, TeFilesWithAndWithoutLotPlot) {
  Zone().TolExt = ".te";
  Part("P1", "P1.te",
       "HEADER\n"
       "1NONE LOT\n"
       "skipped 1\n"
       "skipped 2\n"
       "skipped 3\n"
       "ROOTSECTION I 0.1\n"
       "  tol a\n"
       "  tol b\n"
       "  tol c\n"
       "MID     X 0.1\n"
       "  tol a\n"
       "  tol b\n"
       "  tol c\n"
       "TIP     I 0.1\n"
       "  tol a\n"
       "  tol b\n"
       "  tol c\n");
  SectionSet(blade);
  EXPECT_EQ(Table(), (std::vector<std::string>{"ROOTSEC:1:1", "MID:0:0", "TIP:1:1"}));
  EXPECT_TRUE(tp.LogHas("Tolerance file calls out lotplot."));

  // This overwrites the file with a two-section one; the reload gives a two-row table.
  Part("P1", "P1.te",
       "HEADER\n"
       "NOLOT\n"
       "skipped 2\n"
       "skipped 3\n"
       "A       X 1\n"
       "  tol a\n"
       "  tol b\n"
       "B       I 1\n"
       "  tol a\n"
       "  tol b\n");
  SectionSet(blade);
  EXPECT_EQ(Table(), (std::vector<std::string>{"A:0:0", "B:1:1"}));
  EXPECT_TRUE(tp.LogHas("Tolerance file does not call out lotplot."));
}

TEST_F(Tolerances, OperationSectionsNarrowTheSelection) {
  Part("P1", "P1.tol",
       "NUM_SECT 4\nSECTION A DEFAULT\nSECTION B DEFAULT\nSECTION C\nSECTION D DEFAULT\n");
  // Z is not in the file and adds no row.
  Zone().OpSections = std::vector<std::string>{"A", "C", "Z"};
  SectionSet(blade);
  // A is listed and default, so it stays on. C is listed, so it is turned on and made default. B
  // and D are default but unlisted, so they are turned off and lose default.
  EXPECT_EQ(Table(), (std::vector<std::string>{"A:1:1", "B:0:0", "C:1:1", "D:0:0"}));
  EXPECT_TRUE(tp.LogHas("SectionSet: Op Tolerance section turned on C number 3"));
}

TEST_F(Tolerances, ZoneWithoutFlavorKeepsItsTable) {
  Zone().Flavor = "";
  Zone().SectionCount = 1;
  Zone().SectionName[1] = "OLD";
  Zone().SectionSelected[1] = true;
  SectionSet(blade);
  // The old table, including its selected-but-not-default entry, survives with no message and no
  // notification.
  EXPECT_EQ(Table(), std::vector<std::string>{"OLD:1:0"});
  EXPECT_EQ(counter.updates, 0);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zantrel
