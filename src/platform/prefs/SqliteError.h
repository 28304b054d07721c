#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A failed SQLite call. Carries the result code so callers can tell a damaged file
// (SQLITE_NOTADB, SQLITE_CORRUPT) from a folder they cannot write.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}

    // The primary result code (extended codes reduced to their low byte).
    int code() const { return code_ & 0xff; }

private:
    int code_;
};

}  // namespace engine
