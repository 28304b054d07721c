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

    // True when the disk, the folder or another process is in the way (full, read-only, busy,
    // out of memory); false when the file or what it holds is at fault.
    bool isEnvironmental() const {
        switch (code()) {
            case 5:   // SQLITE_BUSY
            case 6:   // SQLITE_LOCKED
            case 7:   // SQLITE_NOMEM
            case 8:   // SQLITE_READONLY
            case 10:  // SQLITE_IOERR
            case 13:  // SQLITE_FULL
            case 14:  // SQLITE_CANTOPEN
            case 15:  // SQLITE_PROTOCOL
            case 3:   // SQLITE_PERM
            case 23:  // SQLITE_AUTH
                return true;
            default:
                return false;
        }
    }

private:
    int code_;
};

}  // namespace engine
