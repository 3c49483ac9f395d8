/*
 * Checks QSettingsUserStore, which keeps string values in an INI file under an application name.
 * It has two access forms: Set/Get by section and key, and SetUserValue/GetUserValue by a
 * backslash-separated key path, a value name and a kind number. Each test works in its own
 * TempFolder. Opening a second store on store.File() shows what actually reached the file. The
 * tests also require that writes through one store are seen by another store on the same file, and
 * that key paths and value names match regardless of case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/QSettingsUserStore.h"
#include "tests/platformqt/Helper.h"

namespace zantrel {
namespace {

using testing::ReadText;
using testing::TempFolder;

// The cases cover an empty value, leading, trailing and inner blanks, separators with quotes and a
// backslash, a value starting with @Variant( that must come back as plain text, escaped high
// bytes, and a key name with blanks.
TEST(QSettingsUserStore, ValuesComeBackAsTheyWereStored) {
  TempFolder folder;
  QSettingsUserStore store("Zantrel", folder / "user" / "registry.ini");
  // A key never written gives an empty optional, which differs from the stored empty string of the
  // "Empty" case.
  EXPECT_FALSE(store.Get("Startup", "ProgramDir"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ProgramDir", "/srv/cmm/zantrel"},
      {"Empty", ""},
      {"Spaced", "  two  blanks  "},
      {"Signs", "a=b; c, d \"quoted\" \\back"},
      {"At", "@Variant(not one)"},
      {"Accents", "R\xc3\xa9glage \xc3\xa0 faire"},
      {"With Blank Key", "1"},
  };
  for (const auto& [key, value] : cases) store.Set("Startup", key, value);
  // A fresh store reads the file again, as another program would.
  QSettingsUserStore again("Zantrel", store.File());
  for (const auto& [key, value] : cases) {
    const auto read = again.Get("Startup", key);
    // ASSERT stops the loop before the empty optional would be dereferenced on the next line.
    ASSERT_TRUE(read) << key;
    EXPECT_EQ(*read, value) << key;
  }
  // The write goes through the first store after the second was opened, so the second must not
  // answer from what it read at opening.
  store.Set("Startup", "ProgramDir", "/other");
  EXPECT_EQ(again.Get("Startup", "ProgramDir").value_or(""), "/other");
  // The same key under another section is a separate value and stays absent.
  EXPECT_FALSE(again.Get("Other", "ProgramDir"));
}

// Two application names share one file, yet the same section and key hold a separate value for
// each.
TEST(QSettingsUserStore, ApplicationsHaveTheirOwnAreas) {
  TempFolder folder;
  QSettingsUserStore zantrel("Zantrel", folder / "registry.ini");
  QSettingsUserStore devtab("Devtab", folder / "registry.ini");
  zantrel.Set("Settings", "Key", "console");
  devtab.Set("Settings", "Key", "tool");
  EXPECT_EQ(zantrel.Get("Settings", "Key").value_or(""), "console");
  EXPECT_EQ(devtab.Get("Settings", "Key").value_or(""), "tool");
  // Section "Settings" of application Zantrel is the key path Software\Zantrel\Settings in the
  // path form of access.
  EXPECT_EQ(zantrel.GetUserValue("Software\\Zantrel\\Settings", "Key").value_or(""), "console");
}

// Kind 4 is used here. The second write adds a trailing backslash and changes every letter's case,
// yet it must replace the first value rather than add a second one.
TEST(QSettingsUserStore, OtherApplicationsKeysByPathRegardlessOfCase) {
  TempFolder folder;
  QSettingsUserStore store("Zantrel", folder / "registry.ini");
  store.SetUserValue("Software\\Camberix\\Camberix\\Settings", "AbortFailed", "1", 4);
  EXPECT_EQ(
      store.GetUserValue("software\\CAMBERIX\\camberix\\settings", "abortfailed").value_or(""),
      "1");
  // Written again under another spelling: still one value.
  store.SetUserValue("SOFTWARE\\camberix\\Camberix\\Settings\\", "ABORTFAILED", "0", 4);
  EXPECT_EQ(
      store.GetUserValue("Software\\Camberix\\Camberix\\Settings", "AbortFailed").value_or(""),
      "0");
  // The file keeps the spelling of the first write: the upper-case name of the second write is
  // never put into it.
  const std::string file = ReadText(store.File());
  EXPECT_EQ(file.find("ABORTFAILED"), std::string::npos) << file;
}

// An empty value name is the key's unnamed value and lives beside named values of the same key.
// The reads below also look up ".cmb" for ".CMB".
TEST(QSettingsUserStore, AKeysUnnamedValueBesideNamedOnes) {
  TempFolder folder;
  QSettingsUserStore store("Zantrel", folder / "registry.ini");
  store.SetUserValue("Software\\Classes\\.CMB", "", "CMB Report", 1);
  store.SetUserValue("Software\\Classes\\.CMB", "Content Type", "text/plain", 1);
  store.SetUserValue("Software\\Classes\\CMB Report\\shell\\print\\command", "",
                     "/win/system32/notepad.exe /P \"%1\"", 1);
  QSettingsUserStore again("Zantrel", store.File());
  EXPECT_EQ(again.GetUserValue("Software\\Classes\\.cmb", "").value_or(""), "CMB Report");
  EXPECT_EQ(again.GetUserValue("Software\\Classes\\.CMB", "Content Type").value_or(""),
            "text/plain");
  EXPECT_EQ(
      again.GetUserValue("Software\\Classes\\CMB Report\\shell\\print\\command", "").value_or(""),
      "/win/system32/notepad.exe /P \"%1\"");
}

// Traced cases: kind 1 keeps text as given. Kind 4 trims " -7 " to "-7", turns "abc" and "" into
// "0", and keeps 4294967295, but stores nothing for 99999999999. Kinds 3 and 0 store nothing.
TEST(QSettingsUserStore, ValueKinds) {
  struct Case {
    std::string value;
    int kind;
    std::optional<std::string> stored;
  };
  const std::vector<Case> cases = {
      {"Some text", 1, "Some text"},
      {"42", 4, "42"},
      {" -7 ", 4, "-7"},
      {"abc", 4, "0"},
      {"", 4, "0"},
      {"4294967295", 4, "4294967295"},
      {"99999999999", 4, std::nullopt},
      {"text", 3, std::nullopt},
      {"text", 0, std::nullopt},
  };
  TempFolder folder;
  QSettingsUserStore store("Zantrel", folder / "registry.ini");
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own value name, so a case that stores nothing cannot read a value left by
    // an earlier case.
    const std::string name = "Value" + std::to_string(n++);
    store.SetUserValue("Software\\Maker\\App", name, c.value, c.kind);
    EXPECT_EQ(store.GetUserValue("Software\\Maker\\App", name), c.stored)
        << "'" << c.value << "' kind " << c.kind;
  }
}

TEST(QSettingsUserStore, FileFromTheEnvironment) {
  // The value is copied at once, since setenv below may overwrite the string getenv returned.
  const char* old = std::getenv("ZANTREL_USER_STORE");
  const std::string saved = old ? old : "";
  setenv("ZANTREL_USER_STORE", "/tmp/somewhere/store.ini", 1);
  // When the variable is set, DefaultFile returns it unchanged.
  EXPECT_EQ(QSettingsUserStore::DefaultFile(), "/tmp/somewhere/store.ini");
  unsetenv("ZANTREL_USER_STORE");
  // Without the variable, the default file is still named registry.ini.
  EXPECT_EQ(QSettingsUserStore::DefaultFile().filename(), "registry.ini");
  // The variable is put back only if it existed; otherwise the unsetenv above already left it as
  // it was.
  if (old) setenv("ZANTREL_USER_STORE", saved.c_str(), 1);
}

}  // namespace
}  // namespace zantrel
