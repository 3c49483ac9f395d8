// Build step of camberix: writes the C++ text of what the program carries inside itself,
// its help (the README) and the sample part, a finely described blade:
//   camberix_make_data <README.md> <output.inc> <sections> <points per section>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979;

std::string Fixed(double v) {
  char buffer[32];
  // Five decimals, the precision of every coordinate written below.
  std::snprintf(buffer, sizeof buffer, "%.5f", v);
  return buffer;
}

// A cambered, twisted blade: a four-digit thickness form on a circular-arc camber line, each
// section turned about its mid-chord by the stagger of its height.
std::string Nominal(int sections, int points) {
  std::string text =
      "! Sample blade, inch: cambered, twisted sections, contour from the leading\r\n"
      "! edge over the convex side to the trailing edge and back\r\nUNITS INCH\r\n"
      "NUM_SECT " +
      std::to_string(sections) + "\r\n";
  // An odd count rounds down: 8 and 9 both give half 4, and 8 points are written.
  const int half = points / 2;
  for (int s = 0; s < sections; ++s) {
    // Each section stands 0.1 higher than the one below, is a little shorter and thinner, and is
    // turned half a degree more.
    const double z = 0.5 + 0.1 * s;
    const double chord = 2.0 - 0.01 * s, thick = 0.10 - 0.0015 * s, camber = 0.06;
    const double stagger = (30.0 + 0.5 * s) * kPi / 180;
    char label[16];
    std::snprintf(label, sizeof label, "S%03d", s + 1);
    // NOSE and TAIL are 1-based point numbers: point 1 is the leading edge at t 0, and point
    // half+1 is the trailing edge at t 1.
    text += std::string("SECTION ") + label + " " + std::to_string(2 * half) + " " + Fixed(z) +
            "\r\nNOSE 1\r\nTAIL " + std::to_string(half + 1) + "\r\n";
    std::vector<double> xs, ys;
    auto surface = [&](double t, bool upper) {
      // Cosine spacing of the chord fraction x from 0 to 1.
      const double x = 0.5 * (1 - std::cos(kPi * t));  // crowded at the edges
      // The polynomial is zero at x 0 and at x 1, where its coefficients sum to zero, and peaks
      // near x 0.3 at about 0.1. Times 5·thick, the half-thickness there is thick/2, so thick is
      // the full thickness as a fraction of chord.
      const double yt = 5 * thick *
                        (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                         0.1036 * x * x * x * x);
      // Parabolic camber line, highest at mid-chord, where it equals camber.
      const double yc = 4 * camber * x * (1 - x);
      const double slope = std::atan(4 * camber * (1 - 2 * x));
      // Thickness is laid off perpendicular to the camber line. Subtracting 0.5 puts mid-chord at
      // the origin, so the stagger turns each section about it.
      const double px = (x - (upper ? 1 : -1) * yt * std::sin(slope) - 0.5) * chord;
      const double py = (yc + (upper ? 1 : -1) * yt * std::cos(slope)) * chord;
      xs.push_back(std::cos(stagger) * px - std::sin(stagger) * py);
      ys.push_back(std::sin(stagger) * px + std::cos(stagger) * py);
    };
    // The upper side, nose to tail, gives half+1 points. The lower side back gives half-1 more and
    // skips both edges, so no point repeats. That makes 2·half points, as the SECTION line states.
    for (int k = 0; k <= half; ++k) surface(static_cast<double>(k) / half, true);
    for (int k = half - 1; k >= 1; --k) surface(static_cast<double>(k) / half, false);
    for (size_t k = 0; k < xs.size(); ++k)
      text += Fixed(xs[k]) + "   " + Fixed(ys[k]) + "   " + Fixed(z) + "\r\n";
  }
  return text;
}

std::string Tolerance(int sections) {
  std::string text =
      "! Sample blade tolerances, inch: upper and lower limit of the deviation;\r\n"
      "! an edge thickness line may add its distance from the edge\r\n"
      "NUM_SECT " +
      std::to_string(sections) + "\r\n";
  for (int s = 0; s < sections; ++s) {
    char label[16];
    std::snprintf(label, sizeof label, "S%03d", s + 1);
    // Every fifth section, S001, S006 and so on, is marked DEFAULT.
    text += std::string("SECTION ") + label + (s % 5 == 0 ? " DEFAULT" : "") + "\r\n" +
            "  LETHCK     0.0030   -0.0030   0.040\r\n"
            "  TETHCK     0.0030   -0.0030   0.040\r\n"
            "  MAXTHK     0.0040   -0.0030\r\n"
            "  CHORD      0.0100   -0.0100\r\n"
            "  TWIST      0.2500   -0.2500\r\n"
            "  STACK      0.0080   -0.0080\r\n"
            "  CONTOUR    0.0030   -0.0030\r\n"
            "  NUMOUTTOL  0        0\r\n";
  }
  return text;
}

// The count after CALCS equals the twelve names that follow.
const char* kFlavor =
    "! Sample flavor: thicknesses, chord, twist, stacking, contour and edges\r\n"
    "CALCS 12\r\nLETHCK\r\nTETHCK\r\nMAXTHK\r\nCHORD\r\nCHDANG\r\nTWIST\r\nSTACKX\r\nSTACKY\r\n"
    "CCMIN\r\nCCCONT\r\nLERAD\r\nNUMOUTTOL\r\n";

// The text as C++ string pieces, split at line ends well below any compiler's literal limit.
void Emit(std::ostream& out, const std::string& name, const std::string& text) {
  out << "const char* const " << name << "[] = {\n";
  size_t start = 0;
  while (start < text.size()) {
    // Pieces hold at most 16000 characters. Each is cut just after the last line end in range when
    // one lies past start, else cut at the limit.
    size_t end = std::min(text.size(), start + 16000);
    if (end < text.size()) {
      const size_t nl = text.rfind('\n', end);
      if (nl != std::string::npos && nl > start) end = nl + 1;
    }
    // Raw string with the delimiter CBXDATA; the text must not contain the sequence )CBXDATA
    // followed by a quote.
    out << "R\"CBXDATA(" << text.substr(start, end - start) << ")CBXDATA\",\n";
    start = end;
  }
  // The closing nullptr marks the end of the array.
  out << "nullptr};\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 for wrong usage, 1 for an unreadable README or a failed write, 0 otherwise.
  if (argc != 5) {
    std::cerr << "usage: camberix_make_data README.md output.inc sections points\n";
    return 2;
  }
  std::ifstream readme(argv[1], std::ios::binary);
  if (!readme) {
    std::cerr << "camberix_make_data: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream help;
  help << readme.rdbuf();
  const int sections = std::stoi(argv[3]), points = std::stoi(argv[4]);
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Written by camberix_make_data at build time.\n";
  Emit(out, "kHelp", help.str());
  Emit(out, "kSampleNominal", Nominal(sections, points));
  Emit(out, "kSampleTolerance", Tolerance(sections));
  Emit(out, "kSampleFlavor", kFlavor);
  // The stream state covers both a failed open and a failed write.
  return out ? 0 : 1;
}
