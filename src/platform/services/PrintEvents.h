#pragma once
#include <filesystem>
#include <ostream>

namespace engine {

// Lists the analytics events recorded in dataDir/analytics.db, oldest first, one a line:
// `TIME SESSION KIND NAME KEY=VALUE...`. `tail` > 0 keeps only the last that many.
// Returns 0, or 1 with a message on `err` when there is no readable database.
int printEvents(const std::filesystem::path& dataDir, int tail, std::ostream& out,
                std::ostream& err);

}  // namespace engine
