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
  // Why a call failed: the file is at fault, or the disk or folder is in the way for now (full,
  // read-only, busy), which says nothing about the file and may pass.
  enum class Failure { Damaged, Unavailable };

  // Opens or creates the database for writing. A damaged file (not a database, corrupt, another
  // table) is moved aside (to analytics.db.damaged-N) and a new one started; `note` then says so.
  // A full disk or unwritable folder moves nothing and leaves no file behind that was not there.
  // Returns nothing, with `error` and `failure` set, when no database can be used now.
  static std::optional<AnalyticsDatabase> openForWriting(const std::filesystem::path& file,
                                                         std::string& note, std::string& error,
                                                         Failure* failure = nullptr);
  // Opens an existing database read-only; never creates or moves anything.
  static std::optional<AnalyticsDatabase> openForReading(const std::filesystem::path& file,
                                                         std::string& error);

  // Appends the events in one transaction. On failure nothing is written, `error` says why and
  // `failure` whether the file or the disk is at fault.
  bool append(const std::vector<AnalyticsEvent>& events, std::string& error,
              Failure* failure = nullptr);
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
