#pragma once
// What the statistics program reads from files: the head of a report (or Header.txt) with its
// PART, DATE, SAVEDP and TEXT lines, and the analysis values the analysis program hands over
// (its CSV layout: one line per section and calculation).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/Measurement.h"

namespace zantrel::stats {

struct ReportTexts {
  std::string part, date, savedp;
  std::vector<std::string> texts;  // "NAME=value" of every TEXT line, in order
};

// The lines before the measured data (the first NUM_SECT or SECTION line ends the head).
ReportTexts ReadReportTexts(std::string_view text);
// The head of the file; nullopt with the reason when it cannot be read. Reads no more of a
// large report than its head.
std::optional<ReportTexts> ReadReportHead(const std::filesystem::path& file, std::string& error);

// "mm/dd/yy hh:mm:ss" -> "YYYY-MM-DD HH:MM:SS"; nullopt when the text is not such a date.
std::optional<std::string> IsoDate(std::string_view reportDate);

// Part, time and the statistics fields into the measurement: serial (the first TEXT line),
// OPERATION, OPERATOR, CMM, PARTCOUNT, MBRNO, LOTID; every field into fields. fallbackTime:
// when the date is missing or not understood.
void Trace(Measurement& m, const ReportTexts& texts, const std::string& fallbackTime);

// The values of the analysis CSV (separated by "," or, where the decimal symbol is a comma,
// by ";"); false with the reason (naming the line) when the text is not such a file.
// Calculations the analysis did not compute carry no value and are left out.
bool ReadValuesCsv(std::string_view text, std::vector<Value>& values, std::string& error);

}  // namespace zantrel::stats
