#pragma once
// What every fuzz target shares: a scratch folder of its own, the game's asset folder, and an
// engine that knows every type a scene may name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace fuzz {

// $TMPDIR/pawruins-fuzz-<pid>/<name>, emptied: each input starts from nothing.
std::filesystem::path freshDir(const std::string& name);
std::filesystem::path gameAssetDir();
void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
void writeFile(const std::filesystem::path& file, const std::string& text);
// Files are looked up in `assetDir` first, then in the game's assets.
std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& assetDir);

// Loads scenes/Fuzz.json of `assetDir` as the game would. A refused scene must say why and
// build nothing; anything else is a fault, and ends the run so the input is kept.
void loadSceneChecked(const std::filesystem::path& assetDir);

// Writes the input as `relativeFile` and loads a scene whose one object has `componentJson` (a
// component that reads that file), so the file is read the way the game reads it.
void loadAssetThroughScene(const std::uint8_t* data, std::size_t size, const std::string& relativeFile,
                           const std::string& componentJson);

// Ends the run with `what`: a broken promise of the code under test, not a bad input.
[[noreturn]] void fault(const std::string& what);

}  // namespace fuzz
