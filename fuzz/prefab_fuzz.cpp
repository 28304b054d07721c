// Prefab files, as a scene includes them.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto dir = fuzz::freshDir("assets");
  fuzz::writeFile(dir / "prefabs" / "Fuzz.json", data, size);
  // The scene text is fixed and only names the prefab, so the prefab file alone varies from input
  // to input.
  fuzz::writeFile(dir / "scenes" / "Fuzz.json", R"({"objects": [{"prefab": "prefabs/Fuzz.json"}]})");
  fuzz::loadSceneChecked(dir);
  return 0;
}
