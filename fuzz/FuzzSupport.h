#pragma once
// What every fuzz target shares: the input cut into parts, an operator that answers every box
// from the input (and then the safe way), and a fresh test installation per run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Operator.h"
#include "platform/testing/TestPlatform.h"

namespace zantrel::fuzz {

// The input cut at lines holding only "%%": a file, the operator's answers, ... Missing parts
// are empty.
std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count);
// Lines of a part, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// Whether a text written by the input could name a file outside the run's folder.
bool LeavesFolder(const std::string& text);

// Answers, in order, from the input's lines: "yes", "no", "ok", "cancel" for boxes, the line
// itself for input boxes, a file name inside the run's folder for file dialogs. Once they are
// used up every box gets No (or Cancel, or OK) and every input box is cancelled, so a run
// never waits.
class FuzzOperator : public Operator {
 public:
  FuzzOperator(std::vector<std::string> answers, std::filesystem::path folder)
      : answers_(std::move(answers)), folder_(std::move(folder)) {}

  Answer Box(const std::string& text, const std::string& title, Buttons buttons) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                      const std::string& initialFolder,
                                      const std::string& initialName) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& initialFolder) override;

 private:
  std::optional<std::string> Next();
  std::optional<std::string> InFolder(const std::optional<std::string>& name) const;

  std::vector<std::string> answers_;
  size_t next_ = 0;
  std::filesystem::path folder_;
};

// One run: the tests' platform (test clock, memory stores, fake shell) in a fresh folder, the
// fuzz operator in place of the scripted one, and the folder as the working folder.
class Run {
 public:
  explicit Run(std::vector<std::string> answers = {}, int debugLevel = 5);
  ~Run();

  TestPlatform tp;
  FuzzOperator op;

  // Writes the bytes as they are below the run's folder.
  std::filesystem::path Write(const std::string& name, const std::string& bytes);

 private:
  std::filesystem::path previous_;
};

}  // namespace zantrel::fuzz
