#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsClient.h"

struct sqlite3;

namespace engine {

// One recorded analytics event, as stored in analytics.db.
struct AnalyticsEvent {
  double time = 0.0;  // real seconds since the session started
  std::string session;
  std::string kind;   // custom, progression, ad, purchase
  std::string name;
  EventParams fields;
};

// The events table of analytics.db. Fields are kept as one text column (a JSON array of
// [key, value] pairs), which keeps their order and any character in them.
class AnalyticsDatabase {
 public:
  // Opens or creates the database for writing. A file that SQLite cannot use is moved aside
  // (to analytics.db.damaged-N) and a new one started; `note` then says so. Returns nothing,
  // with `error` set, only when not even a new file can be made (an unwritable folder).
  static std::optional<AnalyticsDatabase> openForWriting(const std::filesystem::path& file,
                                                         std::string& note, std::string& error);
  // Opens an existing database read-only; never creates or moves anything.
  static std::optional<AnalyticsDatabase> openForReading(const std::filesystem::path& file,
                                                         std::string& error);

  // Appends the events in one transaction. On failure nothing is written and `error` says why.
  bool append(const std::vector<AnalyticsEvent>& events, std::string& error);
  // The last `tail` events (all when 0), oldest first.
  std::optional<std::vector<AnalyticsEvent>> read(int tail, std::string& error) const;

  static std::string encodeFields(const EventParams& fields);
  static EventParams decodeFields(const std::string& text);

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  explicit AnalyticsDatabase(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace engine
