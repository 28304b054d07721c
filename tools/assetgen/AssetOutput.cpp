/*
 * Writes each generated asset below one root folder and keeps the list that becomes manifest.json.
 * Each kind follows the same path: prepare() claims the name and makes the folder, the file is
 * written, and record() adds its entry, so a failed write throws before it is listed. A mutex
 * guards the claimed names and the entries. writeManifest() works from the entries recorded so
 * far, so it must be called last.
 */
#include "AssetOutput.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <stb_image_write.h>

#include "MeshBuilder.h"
#include "WavWriter.h"

namespace assetgen {

AssetOutput::AssetOutput(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec) throw std::runtime_error("cannot create output folder " + root_.string() + ": " + ec.message());
}

// The name is claimed before anything is written, so a second asset with the same path throws
// instead of overwriting the first.
std::filesystem::path AssetOutput::prepare(const std::string& folder, const std::string& file) {
  const std::filesystem::path dir = root_ / folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
  const std::string rel = folder + "/" + file;
  const std::lock_guard lock(mutex_);
  for (const std::string& c : claimed_)
    if (c == rel) throw std::logic_error("asset " + rel + " written twice");
  claimed_.push_back(rel);
  return dir / file;
}

void AssetOutput::record(Entry entry) {
  const std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

size_t AssetOutput::count() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

void AssetOutput::writePng(const std::filesystem::path& path, const Image& image, int channels) {
  const std::vector<uint8_t> bytes = image.bytes(channels);
  if (!stbi_write_png(path.c_str(), image.width(), image.height(), channels, bytes.data(), image.width() * channels))
    throw std::runtime_error("cannot write PNG " + path.string());
}

void AssetOutput::sprite(const std::string& name, Image image) { rgba("sprites", "sprite", name, std::move(image)); }

void AssetOutput::icon(const std::string& name, Image image) { rgba("icons", "icon", name, std::move(image)); }

void AssetOutput::rgba(const std::string& folder, const std::string& kind, const std::string& name, Image image) {
  const auto path = prepare(folder, name + ".png");
  // The image came in by value, so this changes the method's own copy and not the caller's.
  image.bleedIntoTransparent(3);
  writePng(path, image, 4);
  record({folder + "/" + name + ".png", kind,
          "\"width\": " + std::to_string(image.width()) + ", \"height\": " + std::to_string(image.height())});
}

void AssetOutput::texture(const std::string& name, const Image& image) {
  const auto path = prepare("textures", name + ".png");
  writePng(path, image, 3);
  record({"textures/" + name + ".png", "texture",
                      "\"width\": " + std::to_string(image.width()) + ", \"height\": " + std::to_string(image.height())});
}

void AssetOutput::clip(const std::string& name, const std::vector<float>& samples, bool loop) {
  const auto path = prepare("clips", name + ".wav");
  WavWriter::write(path, samples);
  char seconds[32];
  // Three decimals give milliseconds: 33075 samples at 22050 Hz become 1.500.
  std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(samples.size()) / kSampleRate);
  record({"clips/" + name + ".wav", "clip",
                      std::string("\"seconds\": ") + seconds + ", \"loop\": " + (loop ? "true" : "false")});
}

void AssetOutput::mesh(const std::string& name, const MeshBuilder& mesh) {
  const auto path = prepare("meshes", name + ".obj");
  std::ofstream f(path);
  f << mesh.toObj(name);
  // A stream that failed to open also fails the output above, so one check covers both.
  if (!f) throw std::runtime_error("cannot write " + path.string());
  record({"meshes/" + name + ".obj", "mesh", "\"triangles\": " + std::to_string(mesh.triangleCount())});
}

void AssetOutput::animation(const std::string& name, const std::string& json, size_t clips) {
  const auto path = prepare("animations", name + ".json");
  std::ofstream f(path);
  f << json;
  if (!f) throw std::runtime_error("cannot write " + path.string());
  record({"animations/" + name + ".json", "animation", "\"clips\": " + std::to_string(clips)});
}

void AssetOutput::writeManifest() const {
  std::vector<Entry> sorted;
  {
    // The lock is held just for the copy; sorting and writing happen outside it.
    const std::lock_guard lock(mutex_);
    sorted = entries_;
  }
  // Entries arrive in the order the assets finished. Sorting by path, which prepare() keeps
  // unique, makes the manifest the same on each run.
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  std::string json = "{\n  \"files\": [\n";
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Entry& e = sorted[i];
    json += "    {\"path\": \"" + e.path + "\", \"kind\": \"" + e.kind + "\"";
    if (!e.extra.empty()) json += ", " + e.extra;
    // JSON allows no comma after the last element, so the final entry closes without one.
    json += i + 1 < sorted.size() ? "},\n" : "}\n";
  }
  json += "  ]\n}\n";
  const auto path = root_ / "manifest.json";
  std::ofstream f(path);
  f << json;
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
