// Cutscene files, as a director reads them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::loadAssetThroughScene(data, size, "cutscenes/Fuzz.json",
                              R"({"type": "CutsceneDirector", "fields": {"cutscene": "cutscenes/Fuzz.json"}})");
  return 0;
}
