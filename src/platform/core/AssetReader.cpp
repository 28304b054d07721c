#include "platform/core/AssetReader.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace {
// An empty root is the APK's assets, which only Android's SDL serves.
bool apkRoot(const std::filesystem::path& root) {
#ifdef __ANDROID__
  return root.empty();
#else
  (void)root;
  return false;
#endif
}

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;  // a name too long for the file system is simply not there
  return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

AssetReader::AssetReader(std::vector<std::filesystem::path> roots) {
  for (auto& r : roots) {
    if (r.empty() && !apkRoot(r)) continue;
    bool seen = false;
    for (const auto& have : roots_) seen = seen || have == r;
    if (!seen) roots_.push_back(std::move(r));
  }
}

bool AssetReader::validName(const std::string& rel) {
  return !rel.empty() && rel.find("..") == std::string::npos && rel[0] != '/' && rel.find('\\') == std::string::npos &&
         rel.find('\0') == std::string::npos;
}

std::string AssetReader::locate(const std::string& rel) const {
  if (!validName(rel)) return {};
  for (const auto& root : roots_) {
    if (apkRoot(root)) {
      // No stat() inside an APK: an asset is there when SDL can open it.
      if (SDL_RWops* rw = SDL_RWFromFile(rel.c_str(), "rb")) {
        SDL_RWclose(rw);
        return rel;
      }
      continue;
    }
    const auto p = root / rel;
    if (isFile(p)) return p.string();
  }
  return {};
}

bool AssetReader::read(const std::string& rel, std::string& bytes, std::string& error, std::size_t limit) const {
  const std::string name = locate(rel);
  if (name.empty()) {
    error = "no file \"" + rel + "\" in the asset folders";
    return false;
  }
  return readFile(name, bytes, error, limit);
}

bool AssetReader::readFile(const std::string& name, std::string& bytes, std::string& error, std::size_t limit) {
  bytes.clear();
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) {
    error = name + ": cannot be opened (" + SDL_GetError() + ")";
    return false;
  }
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) bytes.reserve(std::size_t(std::min<Sint64>(size, Sint64(std::min<std::size_t>(limit, 1u << 30)))));
  char chunk[16384];
  bool failed = false;
  while (bytes.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    errno = 0;
    const std::size_t got = SDL_RWread(rw, chunk, 1, want);
    if (got == 0) {
      // SDL reports a read error and the end of the file alike; errno tells them apart.
      failed = errno != 0;
      break;
    }
    bytes.append(chunk, got);
  }
  if (failed) error = name + ": cannot be read (" + std::strerror(errno) + ")";
  SDL_RWclose(rw);
  return !failed;
}

AssetRoots findAssetRoots() {
  namespace fs = std::filesystem;
  AssetRoots r;
#ifdef __ANDROID__
  return r;  // both in the APK's assets
#else
  const char* a = std::getenv("PAWRUINS_ASSETS");
  const char* g = std::getenv("PAWRUINS_GENERATED");
  fs::path base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  // Beside the binary (a build folder), then the install prefix's data folder.
  const fs::path beside = base / "assets", installed = base / ".." / "share" / "pawruins";
  const bool here = isFile(beside / "scenes" / "build.json");
  r.assets = (a && *a) ? fs::path(a) : here ? beside : (installed / "assets").lexically_normal();
  if (g && *g) {
    r.generated = g;
  } else {
    std::error_code ec;
    r.generated = fs::is_directory(base / "generated", ec) ? base / "generated" : (installed / "generated").lexically_normal();
  }
  return r;
#endif
}

}  // namespace engine
