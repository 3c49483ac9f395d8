// "Make New Part": the dialog chain, the conversion of a points file, the copies and the refill.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "bladefiles/BLookup.h"
#include "bladefiles/MakeNewPart.h"
#include "tests/bladefiles/BladeTest.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The answers ConvertPts2 asks for the fixture points file.
const std::vector<std::string> kConversion{"OK",  "Yes", "No", "input: 1", "Yes",
                                           "Yes", "OK",  "OK", "Yes",      "No"};

// Each test queues the operator's answers on tp.op in the order the dialogs ask: "input:" answers
// an input box, "file:" a file chooser, other words a button. Run counts the refill callback and
// returns what PopulateBlades offers afterwards.
class MakeNewPart : public BladeTest {
 protected:
  MakeNewPart() { fs::create_directories(tp.Folder() / "blades"); }

  void Answer(const std::vector<std::string>& answers) {
    for (const auto& a : answers) tp.op.Answer(a);
  }
  // Runs the command; the part numbers the refill offers.
  std::vector<std::string> Run() {
    std::vector<std::string> offered;
    refills = 0;
    // The callback is the refill; the tests expect it once per run, also when the chain stops
    // early.
    mnuMakePart(blade.configuredBlades, progress, [&] {
      ++refills;
      offered = PopulateBlades(blade);
    });
    return offered;
  }
  std::vector<std::string> FilesOf(const std::string& part) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tp.Folder() / "blades" / part))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
  }

  MemoryProgress progress;
  int refills = 0;
};

// Each chosen file is copied into the new part folder, renamed after the part with its own
// extension kept; the copied operation file gains a CRLF line end.
TEST_F(MakeNewPart, NominalToleranceAndOperationNamedAfterThePart) {
  const std::string nom = tp.Write("in/hpt2.nom", "UNITS INCH").string();
  const std::string te = tp.Write("in/hpt2.te", "TOL").string();
  const std::string op = tp.Write("in/ops.op", "FLAVOR x").string();
  Answer({"input: HPT2-100", "file: " + nom, "file: " + te, "file: " + op});
  EXPECT_THAT(Run(), ElementsAre("HPT2-100"));
  EXPECT_EQ(refills, 1);
  EXPECT_THAT(FilesOf("HPT2-100"), ElementsAre("HPT2-100.nom", "HPT2-100.op", "HPT2-100.te"));
  EXPECT_EQ(Content(PartPath("HPT2-100", "HPT2-100.op")), "FLAVOR x\r\n");
  EXPECT_TRUE(tp.LogHas("mnuMakePart_Click: No conversion needed (nom or ua)"));
  EXPECT_TRUE(tp.op.Messages().empty());

  const auto& log = tp.op.Log();
  // The dialog log holds the part name prompt first, then one file chooser per file, whose text
  // carries the filter and the new part folder as the start.
  EXPECT_EQ(log[0].text, "Enter the Part Name");
  EXPECT_EQ(log[0].title, "Part Name");
  EXPECT_EQ(log[1].title, "Select Nominal File");
  EXPECT_THAT(log[1].text, HasSubstr("Nominal Files (*.nom;*.pts;*.ua;*.xyz;*.txt;*.csv;*.rtf;"
                                     "*.dat)|*.nom;*.pts;*.ua;*.xyz;*.txt;*.csv;*.rtf;*.dat|All "
                                     "Files (*.*)|*.*"));
  EXPECT_THAT(log[1].text, HasSubstr((tp.Folder() / "blades" / "HPT2-100").string()));
  EXPECT_EQ(log[2].title, "Select Tolerance File");
  EXPECT_EQ(log[3].title, "Select Operation File");
}

TEST_F(MakeNewPart, APointsFileIsConvertedAndItsNominalCopied) {
  // A folder named like the extension keeps its name: only the file's extension changes.
  const fs::path input = tp.Folder() / "pts" / "blade.pts";
  fs::create_directories(input.parent_path());
  fs::copy_file(fs::path(ZANTREL_FIXTURES) / "geometry" / "blade.pts", input);
  const std::string op = tp.Write("in/ops.op", "FLAVOR x").string();
  // The padded name " PTS-7 " is trimmed to PTS-7.
  Answer({"input:  PTS-7 ", "file: " + input.string()});
  Answer(kConversion);
  Answer({"Cancel"});          // no tolerance file
  // With no operation file and no lookup table line the part is not offered yet, though the refill
  // still ran.
  EXPECT_TRUE(Run().empty());  // no operation file, no table line: not offered yet
  EXPECT_EQ(refills, 1);
  EXPECT_THAT(FilesOf("PTS-7"), ElementsAre("PTS-7.nom"));
  EXPECT_EQ(Content(PartPath("PTS-7", "PTS-7.nom")),
            Content((fs::path(ZANTREL_FIXTURES) / "geometry" / "blade.nom").string()));
  // The conversion writes blade.nom beside the points file in the folder called pts, and that file
  // is what lands in the part folder.
  EXPECT_TRUE(fs::exists(tp.Folder() / "pts" / "blade.nom"));
  // No answers are left over: every queued reply was asked for.
  EXPECT_EQ(tp.op.Pending(), 0u);
}

// A conversion abandoned at the starting section leaves an earlier conversion's nominal file
// beside the points file: it is not taken for this one.
TEST_F(MakeNewPart, ACancelledConversionCopiesNoEarlierNominal) {
  const fs::path input = tp.Folder() / "in" / "blade.pts";
  fs::create_directories(input.parent_path());
  fs::copy_file(fs::path(ZANTREL_FIXTURES) / "geometry" / "blade.pts", input);
  // An older nominal beside the input, carrying the name the conversion would produce.
  tp.Write("in/blade.nom", "UNITS INCH\nfrom last week");
  const std::string te = tp.Write("in/p.te", "TOL").string();
  Answer({"input: P9", "file: " + input.string()});
  // The fourth answer cancels where the full conversion gives "input: 1", the starting section.
  Answer({kConversion[0], kConversion[1], kConversion[2], "Cancel"});
  Answer({"file: " + te, "Cancel"});
  Run();
  // The chain goes on with the tolerance file.
  EXPECT_THAT(FilesOf("P9"), ElementsAre("P9.te"));
  EXPECT_EQ(tp.op.Messages().back(),
            "The conversion of " + input.string() + " did not finish; no nominal file was copied.");
  EXPECT_EQ(tp.op.Pending(), 0u);
}

TEST_F(MakeNewPart, OtherFilesAreConvertedOnlyWhenAsked) {
  const fs::path text = tp.Folder() / "in" / "blade.txt";
  fs::create_directories(text.parent_path());
  fs::copy_file(fs::path(ZANTREL_FIXTURES) / "geometry" / "blade.pts", text);

  // A .txt file brings the convert question as the third dialog, after name and file; answering No
  // copies it as T1.txt, and Cancel skips the tolerance file.
  Answer({"input: T1", "file: " + text.string(), "No", "Cancel"});
  Run();
  EXPECT_THAT(FilesOf("T1"), ElementsAre("T1.txt"));
  EXPECT_EQ(tp.op.Log()[2].text,
            "Do you want to try to convert this file to a nominal (nom) file?");
  EXPECT_EQ(tp.op.Log()[2].title, "Convert File?");

  // Answering Yes runs the conversion, so only T2.nom is copied.
  Answer({"input: T2", "file: " + text.string(), "Yes"});
  Answer(kConversion);
  Answer({"Cancel"});
  Run();
  EXPECT_THAT(FilesOf("T2"), ElementsAre("T2.nom"));
}

// A folder that already exists is reused after a message: same-named files are replaced, others
// such as keep.txt stay.
TEST_F(MakeNewPart, AnExistingPartFolderIsReusedAndItsFilesOverwritten) {
  Part("A123", "A123.nom", "old");
  Part("A123", "keep.txt", "mine");
  const std::string nom = tp.Write("in/new.nom", "new").string();
  Answer({"input: A123", "file: " + nom, "Cancel"});
  Run();
  EXPECT_THAT(tp.op.Messages(), ElementsAre("Part directory A123 already exists, will use it."));
  EXPECT_EQ(Content(PartPath("A123", "A123.nom")), "new\r\n");
  EXPECT_THAT(FilesOf("A123"), ElementsAre("A123.nom", "keep.txt"));
}

TEST_F(MakeNewPart, TheChainEndsWhereTheOperatorStops) {
  struct Case {
    std::vector<std::string> answers;
    bool folder;
  };
  // The folder is made only once a nonblank name is given; a cancel or blank name makes none, and
  // every case still refills once.
  const std::vector<Case> cases{
      {{"Cancel"}, false},             // no part name
      {{"input:    "}, false},         // a blank one
      {{"input: P", "Cancel"}, true},  // no nominal file: the folder stays empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers[0]);
    // Removed before each case so the existence check sees only that case's effect.
    fs::remove_all(tp.Folder() / "blades" / "P");
    Answer(c.answers);
    Run();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(fs::exists(tp.Folder() / "blades" / "P"), c.folder);
    if (c.folder) {
      EXPECT_TRUE(FilesOf("P").empty());
    }
    EXPECT_EQ(tp.op.Pending(), 0u);
  }
}

// A name reaching outside the blades folder is refused with a message and nothing is made; a
// configured blades folder that is missing is not created either.
TEST_F(MakeNewPart, NamesThatLeaveTheBladesFolderOrNoBladesFolder) {
  Answer({"input: ../outside"});
  Run();
  EXPECT_FALSE(fs::exists(tp.Folder() / "outside"));
  EXPECT_THAT(tp.op.Messages().back(), HasSubstr("cannot be used"));
  EXPECT_EQ(refills, 1);

  blade.configuredBlades = (tp.Folder() / "gone").string();
  Answer({"input: P"});
  Run();
  EXPECT_FALSE(fs::exists(tp.Folder() / "gone"));
  EXPECT_EQ(tp.op.Messages().back(), "The blades folder " + blade.configuredBlades +
                                         " does not exist; the part was not made.");
  EXPECT_EQ(refills, 1);
}

TEST_F(MakeNewPart, AFailedCopyIsReportedAndTheChainGoesOn) {
  // The conversion is declined halfway: no nominal file comes out, and none is copied.
  const fs::path input = tp.Folder() / "in" / "blade.pts";
  fs::create_directories(input.parent_path());
  fs::copy_file(fs::path(ZANTREL_FIXTURES) / "geometry" / "blade.pts", input);
  const std::string te = tp.Write("in/b.tol", "TOL").string();
  // Cancel as the very first conversion answer leaves no nominal file; the tolerance file is then
  // taken and the operation file cancelled.
  Answer({"input: C1", "file: " + input.string(), "Cancel", "file: " + te, "Cancel"});
  Run();
  EXPECT_EQ(tp.op.Messages().back(),
            "The conversion of " + input.string() + " did not finish; no nominal file was copied.");
  EXPECT_THAT(FilesOf("C1"), ElementsAre("C1.tol"));
}

}  // namespace
}  // namespace zantrel
