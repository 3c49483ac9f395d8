/*
 * Runs the helper in ask mode, which asks one question at start-up inside a catch-all handler and
 * one from its event loop, and checks how the platform answers them from a script. Answers are
 * used in order and logged to a transcript next to the script. An unanswered question ends the
 * program with kUnansweredExitCode, even through a catch-all handler. A missing script is a setup
 * error. For the programs it starts, the platform clears the script variable, sets
 * ZANTREL_UNATTENDED to the script path, and lets a program-specific script variable come before
 * the general one.
 */
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <fstream>

#include "platform/qt/ProgramPlatform.h"
#include "tests/platformqt/Helper.h"

namespace zantrel {
namespace {

using testing::Outcome;
using testing::ReadText;
using testing::RunHelper;
using testing::TempFolder;

class UnattendedRun : public ::testing::Test {
 protected:
  // Writes the lines to a file in the temporary folder and returns its path as a string, ready for
  // the variable map.
  std::string Script(const std::string& name, const std::string& lines) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << lines;
    return path.string();
  }

  // Runs the asking helper with these variables set and every other ZANTREL_ one removed.
  Outcome Ask(const std::map<QString, std::string>& variables) {
    return RunHelper({"ask"}, variables, folder.Path());
  }

  TempFolder folder;
};

TEST_F(UnattendedRun, AnswersFromTheScriptAndWritesATranscript) {
  // The comment and the blank line are skipped. Yes answers the start-up question and OK answers
  // the one from the event loop.
  const std::string script = Script("answers.txt", "# start-up\nYes\n\nOK\n");
  const Outcome run = Ask({{"ZANTREL_OPERATOR_SCRIPT", script}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("first=Yes"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("second=OK"), std::string::npos) << run.out;
  const std::string transcript = ReadText(script + ".transcript");
  EXPECT_NE(transcript.find("First question? -> Yes"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Second question? -> OK"), std::string::npos) << transcript;

  // Programs it starts must not answer from the same script again, but stay unattended.
  EXPECT_NE(run.out.find("script=\n"), std::string::npos) << run.out;
  // The helper prints its own environment after the platform has started: the script variable is
  // empty and ZANTREL_UNATTENDED holds the script path.
  EXPECT_NE(run.out.find("unattended=" + script + "\n"), std::string::npos) << run.out;

  // A second run starts its transcript afresh.
  Ask({{"ZANTREL_OPERATOR_SCRIPT", script}});
  const std::string again = ReadText(script + ".transcript");
  // A single "First question?" after the second run shows that the transcript was overwritten, not
  // appended to.
  EXPECT_EQ(again.find("First question?"), again.rfind("First question?")) << again;
}

TEST_F(UnattendedRun, AQuestionFromTheEventLoopWithoutAnswerEndsTheProgram) {
  // With only one answer, the question from the event loop has none left.
  const std::string script = Script("answers.txt", "Yes\n");
  const Outcome run = Ask({{"ZANTREL_OPERATOR_SCRIPT", script}});
  EXPECT_EQ(run.exitCode, kUnansweredExitCode);
  // No "second=" line, because OkCancel never returned.
  EXPECT_EQ(run.out.find("second="), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("unattended run ended"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Second question?"), std::string::npos) << run.err;
  const std::string transcript = ReadText(script + ".transcript");
  EXPECT_NE(transcript.find("Second question? -> UNANSWERED"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("ERROR: "), std::string::npos) << transcript;
}

TEST_F(UnattendedRun, AProgramThatCatchesEverythingStillEnds) {
  // An empty script leaves the start-up question unanswered. The helper's catch-all handler must
  // not keep the program alive, so "swallowed" never prints.
  const std::string script = Script("answers.txt", "");
  const Outcome run = Ask({{"ZANTREL_OPERATOR_SCRIPT", script}});
  EXPECT_EQ(run.exitCode, kUnansweredExitCode);
  EXPECT_EQ(run.out.find("swallowed"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("First question?"), std::string::npos) << run.err;
}

TEST_F(UnattendedRun, AMissingScriptIsAClearError) {
  const std::string missing = (folder / "no-such-answers.txt").string();
  const Outcome run = Ask({{"ZANTREL_OPERATOR_SCRIPT", missing}});
  EXPECT_EQ(run.exitCode, kSetupExitCode);
  // The setup error names the missing script's path.
  EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
}

TEST_F(UnattendedRun, AStartedProgramWithoutScriptEndsAtItsFirstQuestion) {
  const std::string parent = (folder / "parent.txt").string();
  // Only ZANTREL_UNATTENDED is set, as for a started program, so there are no answers. The
  // transcript goes to that path plus .probe.transcript, built from the program name Probe in
  // lower case.
  const Outcome run = Ask({{"ZANTREL_UNATTENDED", parent}});
  EXPECT_EQ(run.exitCode, kUnansweredExitCode);
  const std::string transcript = ReadText(parent + ".probe.transcript");
  EXPECT_NE(transcript.find("First question? -> UNANSWERED"), std::string::npos) << transcript;
}

TEST_F(UnattendedRun, AProgramsOwnScriptComesFirst) {
  const std::string general = Script("general.txt", "No\nCancel\n");
  const std::string own = Script("probe.txt", "Yes\nOK\n");
  // ZANTREL_OPERATOR_SCRIPT_PROBE, with the program name upper-cased as a suffix, is used instead
  // of the general script.
  const Outcome run =
      Ask({{"ZANTREL_OPERATOR_SCRIPT", general}, {"ZANTREL_OPERATOR_SCRIPT_PROBE", own}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("first=Yes"), std::string::npos) << run.out;
  // The general one is left for the programs this one starts.
  EXPECT_NE(run.out.find("script=" + general + "\n"), std::string::npos) << run.out;
  // The transcript is written next to the script that was used, the program's own one.
  EXPECT_TRUE(std::filesystem::exists(own + ".transcript"));
}

}  // namespace
}  // namespace zantrel
