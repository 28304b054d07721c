// Animator controller files, as an animator reads them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::loadAssetThroughScene(data, size, "animators/Fuzz.json",
                              R"({"type": "Animator", "fields": {"controller": "animators/Fuzz.json"}})");
  return 0;
}
