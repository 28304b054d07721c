// Scene files: every object, component and field a scene may hold.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzz::freshDir("assets");
  fuzz::writeFile(dir / "scenes" / "Fuzz.json", data, size);
  fuzz::loadSceneChecked(dir);
  return 0;
}
