#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `pawruins prefs ...`: inspect and edit the saved preferences in `dataDir`.
// `args` are the words after "prefs": list | get KEY | set KEY INTEGER | set-float KEY NUMBER | reset.
// Exit codes: 0 done; 1 the store in `dataDir` could not be used (nothing was saved);
// 2 bad usage or a bad value (usage or the error on `err`).
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);
