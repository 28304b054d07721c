// Material files, as a mesh renderer reads them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::loadAssetThroughScene(data, size, "materials/Fuzz.json",
                              R"({"type": "MeshRenderer", "fields": {"materials": ["materials/Fuzz.json"]}})");
  return 0;
}
