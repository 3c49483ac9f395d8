// The scanner as the README documents it and the demo installs it: the README's example labels
// are accepted as it says, and the demo ships the three sounds a scan plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "foundation/StringM.h"
#include "foundation/TextFile.h"
#include "tests/workflow/MainWindowFixture.h"
#include "workflow/BarCodeScan.h"

namespace zantrel {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = ZANTREL_SOURCE_DIR;

std::string Read(const fs::path& file) {
  return zantrel::ReadAll(file).value_or("");
}

// The example lines of the README's scanner section: its first indented block.
std::vector<std::string> ReadmeLabels() {
  std::istringstream readme(Read(kSources / "README.md"));
  std::vector<std::string> labels;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("### The bar-code scanner", 0) == 0)
      inSection = true;
    else if (inSection && line.rfind("#", 0) == 0)
      break;
    if (!inSection) continue;
    if (line.rfind("    ", 0) == 0)
      labels.push_back(line.substr(4));
    else if (!labels.empty())
      break;
  }
  return labels;
}

std::uint32_t Number(const std::string& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

TEST(ScanLabels, TheReadmesLabelsAreAccepted) {
  const auto labels = ReadmeLabels();
  ASSERT_EQ(labels.size(), 4u);
  MainWindowFixture f;
  OptionsSerialFields serials;
  BarCodeScan scan(f.model, &serials, f.commands.get());
  for (const char* name : {"Error.wav", "ReadPart.wav", "ReadZone.wav"})
    fs::copy_file(kSources / "demo" / name, f.tp.File(name));
  const auto type = [&](const std::string& code) {
    f.model.RichTextBox_BarCode.text = code + "\r\n";
    scan.RichTextBox_BarCode_Change();
  };
  type(labels[0]);
  type(labels[1]);
  EXPECT_EQ(f.Zone(2).cmb_zephsn.text, "ZPH10077");
  EXPECT_EQ(serials.cmbSN[2].text, "ZPH10077");
  EXPECT_EQ(f.Zone(2).comboBlade.text, "A1234");
  EXPECT_EQ(scan.state.field3, "L0042");
  EXPECT_EQ(scan.state.field4, "CMM02");
  type(labels[2]);
  type(labels[3]);
  EXPECT_EQ(f.Zone(3).cmb_zephsn.text, "ZPH10078");
  EXPECT_EQ(f.Zone(3).comboBlade.text, "2032M");
  EXPECT_TRUE(f.tp.op.Messages().empty());
  type("SOMETHING ELSE");
  std::vector<std::string> played;
  for (const auto& file : f.tp.sound.played) played.push_back(FileNamePart(file));
  EXPECT_EQ(played, (std::vector<std::string>{"ReadZone.wav", "ReadPart.wav", "ReadZone.wav",
                                              "ReadPart.wav", "Error.wav"}));
}

// Each sound is a short PCM wave file that a sound device plays: shorter than the second the
// console holds the window for it.
TEST(ScanLabels, TheDemoShipsTheScanSoundsAndTheInstallationHasThem) {
  const fs::path install =
      fs::temp_directory_path() / ("zantrel-scan-sounds-" + std::to_string(::getpid()));
  fs::remove_all(install);
  fs::create_directories(install / "no-build");  // the programs do not matter here
  const std::string command = "'" + (kSources / "scripts" / "make-installation").string() + "' '" +
                              (install / "no-build").string() + "' '" + install.string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"Error.wav", "ReadPart.wav", "ReadZone.wav"}) {
    SCOPED_TRACE(name);
    const std::string wav = Read(install / name);
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Number(wav, 20, 2), 1u);  // PCM
    const std::uint32_t rate = Number(wav, 24, 4), bytesPerSecond = Number(wav, 28, 4);
    EXPECT_GE(rate, 8000u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t data = Number(wav, 40, 4);
    EXPECT_EQ(wav.size(), 44u + data);
    EXPECT_GT(data, bytesPerSecond / 20);  // audible: longer than 50 ms
    EXPECT_LT(data, bytesPerSecond);       // and over before the window goes on
    EXPECT_EQ(wav, Read(kSources / "demo" / name));
  }
  fs::remove_all(install);
}

}  // namespace
}  // namespace zantrel
