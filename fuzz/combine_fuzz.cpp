// The report combiner: the analysis result, the host's report (RTF or plain text), and the
// command line (the two files when it is empty). Names that could leave the run's folder are
// not tried: the combiner writes next to its inputs.
#include "combine/Combine.h"
#include "combine/CombineView.h"
#include "fuzz/FuzzSupport.h"

using namespace zantrel;

namespace {
class NoView : public CombineView {
 public:
  void SetLabel(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 3);
  std::string commandLine = fuzz::Lines(parts[2]).empty() ? "" : fuzz::Lines(parts[2])[0];
  if (fuzz::LeavesFolder(commandLine)) return 0;
  const bool rtf = parts[1].rfind("{\\rtf", 0) == 0;
  if (commandLine.empty()) commandLine = rtf ? "r.cmm,r.rtf" : "r.cmm,r.txt";
  fuzz::Run run;
  run.Write("r.cmm", parts[0]);
  run.Write(rtf ? "r.rtf" : "r.txt", parts[1]);
  CommandLineFields(commandLine);
  NoView view;
  Combine combine(run.tp.context.platform, run.tp.Folder(), view);
  combine.Run(commandLine);
  return 0;
}
