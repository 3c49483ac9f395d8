// The report tool's command line against a host whose active routine holds the commands of
// the second part, one a line: "id type measured nominal deviation plus minus" ("-" for a
// command that is no dimension). Report names that could leave the run's folder are not tried.
#include "devtab/CreateOutputFile.h"
#include "devtab/ReportView.h"
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "fuzz/FuzzSupport.h"
#include "tests/devtab/FakeHost.h"

using namespace zantrel;

namespace {
class NoView : public ReportView {
 public:
  void SetCaption(const std::string&) override {}
  void SetProgress(int) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  const auto lines = fuzz::Lines(parts[0]);
  const std::string commandLine = lines.empty() ? "" : lines[0];
  const auto words = CommandWords(commandLine);
  if (!words.empty() && fuzz::LeavesFolder(words[0])) return 0;
  fuzz::Run run({}, 0);
  run.tp.context.variant = Variant::Devtab;
  testing::FakeHost host;
  for (const std::string& line : fuzz::Lines(parts[1])) {
    Words w = Tokenize(std::string_view(line));
    w.resize(7);
    testing::FakeCommand command;
    command.id = w[0] == "-" ? "" : w[0];
    command.dimension = w[0] != "-";
    command.type = static_cast<long>(ToWholeNumber(w[1], -1000000, 1000000).value_or(0));
    double* values[] = {&command.measured, &command.nominal, &command.deviation, &command.plus,
                        &command.minus};
    for (size_t i = 0; i < 5; ++i) *values[i] = ToDouble(w[i + 2]).value_or(0);
    host.commands.push_back(command);
  }
  NoView view;
  CreateOutputFile(
      commandLine, [&] { return host.Application(); }, view);
  return 0;
}
