// ads.json of the data folder: a bad file gives the defaults and a message naming it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/services/LocalAdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::freshDir("data") / "ads.json";
  fuzz::writeFile(file, data, size);
  std::string error;
  const engine::LocalAdSettings settings = engine::readLocalAdSettings(file, error);
  if (!error.empty() && error.find(file.string()) == std::string::npos)
    fuzz::fault("an error that does not name the file: " + error);
  for (const double rate : settings.fillRate)
    if (!(rate >= 0 && rate <= 1)) fuzz::fault("a fill rate outside 0 to 1 was accepted");
  if (settings.rewardAmount < 1) fuzz::fault("a reward below 1 was accepted");
  return 0;
}
