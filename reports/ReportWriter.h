#pragma once
// The report file for the analysis program and its two side files, Header.txt and fixture.txt.
// Every line ends in CR LF.
#include <ostream>
#include <string>
#include <vector>

#include "geometry/Points.h"
#include "reports/ReportJob.h"

namespace zantrel {

// FLAVOR to RADIUS, then the statistics lines.
void writeReportHeader(std::ostream& file, ReportJob& job);
// The TEXT lines of the serial number, operation, lot, computer, part count, rotor blade and
// statistics fields.
void writeStats(std::ostream& file, const ReportJob& job);
// REPORT, OVERRIDE CALCS, AUTOPRINT and SAVEDP.
void writeInspectionOptions(std::ostream& file, const ReportJob& job);
// NUM_SECT and the section blocks of the measured data; false when nothing was read.
bool writeData(std::ostream& file, ReportJob& job, bool trim);

// NUM_SECT and one block per pair of collections, labelled in order; the bar runs 50 to 100.
void writeSections(std::ostream& file, const SectionSet& data,
                   const std::vector<std::string>& labels, bool trim, Progress& progress);

// The probe tip radius the RADIUS line carries.
double TipRadius(ReportJob& job);

// Header.txt and, when FixtureON is set, fixture.txt in the program folder.
void WriteHeaderFile(const ReportJob& job);
void WriteFixtureFile(const ReportJob& job);

}  // namespace zantrel
