// The language table "Lang.ini" as a translator may leave it, in every language, and the
// translation of the texts of the second part.
#include "foundation/Lang.h"
#include "fuzz/FuzzSupport.h"

using namespace zantrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  fuzz::Run run({}, 0);
  run.Write("Lang.ini", parts[0]);
  const int language = size > 0 ? data[size - 1] % 7 : 1;  // 0 and 6 lie outside the table
  LanguageTable table(run.tp.Folder());
  table.loadLanguage(language);
  for (const std::string& text : fuzz::Lines(parts[1])) table.Translate(text);
  return 0;
}
