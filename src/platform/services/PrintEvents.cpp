/*
 * Prints stored analytics events as text, opening the database for reading and stopping with
 * status 1 at the first of three failures: no file, a file that will not open, or a failed read.
 */
#include "platform/services/PrintEvents.h"

#include <fmt/format.h>

#include "platform/services/AnalyticsDatabase.h"
#include "platform/services/LocalAnalyticsClient.h"

namespace engine {

int printEvents(const std::filesystem::path& dataDir, int tail, std::ostream& out,
                std::ostream& err) {
  const std::filesystem::path file = dataDir / LocalAnalyticsClient::kDatabaseFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    err << fmt::format("events: no analytics database at {} (it is made when the game runs with "
                       "that data folder)\n",
                       file.string());
    return 1;
  }
  std::string error;
  const std::optional<AnalyticsDatabase> db = AnalyticsDatabase::openForReading(file, error);
  if (!db) {
    err << "events: " << error << "\n";
    return 1;
  }
  const auto events = db->read(tail, error);
  if (!events) {
    err << fmt::format("events: {}: {}\n", file.string(), error);
    return 1;
  }
  for (const AnalyticsEvent& e : *events) {
    // Times get three decimals, so a custom event "start" at 1.5 with field level=2 prints as
    // "1.500 s00000000000000ff custom start level=2".
    std::string line = fmt::format("{:.3f} {} {} {}", e.time, e.session, e.kind, e.name);
    for (const auto& [key, value] : e.fields) line += fmt::format(" {}={}", key, value);
    out << line << '\n';
  }
  return 0;
}

}  // namespace engine
