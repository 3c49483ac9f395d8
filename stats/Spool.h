#pragma once
// The spool: measurements waiting for the database, one file each in a folder, written to the
// database in the order they came. A file leaves the spool only once its measurement is stored;
// storing one again replaces it, so none is ever there twice.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/Measurement.h"

namespace zantrel::stats {

std::string SpoolText(const Measurement& m);
// nullopt with the reason when the text is not a spooled measurement.
std::optional<Measurement> ParseSpoolText(std::string_view text, std::string& error);

class Spool {
 public:
  explicit Spool(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& Folder() const { return folder_; }

  // Adds the measurement after every one waiting (the folder is made when missing); false
  // with the reason when it cannot be written.
  bool Put(const Measurement& m, std::string& error);
  // The waiting files, oldest first.
  std::vector<std::filesystem::path> Pending() const;
  std::optional<Measurement> Read(const std::filesystem::path& file, std::string& error) const;
  // The measurement is stored: its file goes.
  void Done(const std::filesystem::path& file) const;
  // A file that is not a measurement is moved aside into "rejected", not deleted.
  void Reject(const std::filesystem::path& file) const;

  // An episode lasts from the first failed write to the next one that empties the spool; the
  // operator hears of it once. Opening returns false when it was open already.
  bool OpenEpisode() const;
  // Returns true when an episode was open.
  bool CloseEpisode() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace zantrel::stats
