// The settings readers and the word splitter on a hand-edited settings file. The second part
// names the keys asked for, a third line "," switches to the comma decimal symbol.
#include "foundation/FileOps.h"
#include "foundation/Format.h"
#include "fuzz/FuzzSupport.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  auto keys = fuzz::Lines(parts[1]);
  keys.resize(3);
  fuzz::Run run;
  if (keys[2] == ",") run.tp.context.decimalSymbol = ',';
  const Path file = run.Write("zantrel.ini", parts[0]);

  for (const std::string& value :
       {ReadIniKey(file, keys[0]), ReadIniKeyAll(file, keys[0], keys[1])}) {
    ToLong(value);
    ToDouble(value);
    ToWholeNumber(value);
    NumberOr(value, 1);
    Val(value);
  }
  parseFile(file, keys[0], false);
  parseFile(file, keys[0], true);
  getaLine(file, keys[0], false);
  getaLine(file, keys[0], true);
  getaFile(file);
  const int n = static_cast<int>(ToWholeNumber(keys[1], 0, 20).value_or(1));
  getaKeySet(file, keys[0], n);
  for (const std::string& line : fuzz::Lines(parts[0])) {
    std::string copy = line;
    Tokenize(copy);
    TokenizeSemicolon(line);
    IsCommentLine(line);
  }
  return 0;
}
