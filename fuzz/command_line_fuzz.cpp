// The command line, one word a line: parsed and checked, never run. A game run that passes the
// checks has numbers the run can use.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Cli.h"
#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"pawruins"};
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string w; std::getline(lines, w) && words.size() < 64;) words.push_back(w);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const Command c = parseCommandLine(int(words.size()), argv.data());
  if (c.kind != Command::Kind::Game) return 0;
  if (c.run.fps < 1 || c.run.fps > 1000) fuzz::fault("--fps outside 1 to 1000 was accepted");
  if (c.run.runFor && !(*c.run.runFor >= 0 && *c.run.runFor <= Replay::kMaxSeconds))
    fuzz::fault("--run-for outside 0 to 1000000 was accepted");
  if (!(c.extras.after >= 0 && c.extras.after <= Replay::kMaxSeconds)) fuzz::fault("--after outside 0 to 1000000 was accepted");
  return 0;
}
