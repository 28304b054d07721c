#pragma once
#include <filesystem>
#include <ostream>
#include <string>

// `pawruins report [FILE]`: writes the last session of `dataDir` as a problem report to FILE,
// or to a new report-*.txt in the data folder. Returns the exit code: 1 when there is no session
// or the file cannot be written.
int runReportCommand(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir, const std::string& file,
                     std::ostream& out, std::ostream& err);
