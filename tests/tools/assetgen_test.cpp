// Checks the build-time generator's output: the manifest names every asset the scenes use,
// and each file is what the manifest says it is (PNG size and channels, WAV format, OBJ
// indices, normals and real-world size). Also runs the generator again to prove it is
// deterministic: in a cross build the second run is the target's own build of it, under the
// emulator, so its bytes must not depend on the architecture either.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/SkinClips.h"
#include "platform/desktop/MeshData.h"

namespace fs = std::filesystem;

namespace {

// The folder comes from the build as a macro. The tests only read from it, because the rerun test
// uses it as the reference its own output is compared with.
const fs::path kGenerated = PAWRUINS_GENERATED_DIR;

// A file that cannot be opened gives an empty vector instead of an error, so the header readers
// below reject it as too short.
std::vector<uint8_t> readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the high byte first: 00 00 01 00 reads as 256. The casts come before
// the shifts because a byte of 0x80 or more shifted by 24 would overflow int. Nothing checks the
// range, so the caller must have checked the size.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}
// RIFF stores the low byte first: 22 56 00 00 is 0x5622, or 22050. As with be32, the caller must
// ensure that at + 3 lies inside the vector.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
// Bytes FF FF give 65535, which readWav turns into the sample -1 by casting to int16_t.
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

// Values are kept as the file states them; bitDepth counts the bits of one channel, not of a whole
// pixel.
struct PngHeader {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
};

// The IHDR chunk always comes first, right after the 8-byte signature.
bool readPngHeader(const std::vector<uint8_t>& b, PngHeader& h, std::string& why) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A signature of 8 bytes, then IHDR's length (4), type (4), data (13) and CRC (4) make 33.
  // Checking that size first keeps each fixed offset below inside the vector. The comma expression
  // sets the reason and returns false in one statement.
  if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return why = "no PNG signature", false;
  // The chunk's length field occupies bytes 8 to 11, so its type starts at 12.
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return why = "first chunk is not IHDR", false;
  // The chunk data starts at byte 16: width, height, then one byte each for bit depth and colour
  // type.
  h = {be32(b, 16), be32(b, 20), b[24], b[25]};
  return true;
}

// The samples are decoded as 16-bit pairs whatever bits says, so they mean something only when
// bits is 16, which the clip test checks separately.
struct Wav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Accepts only the plain layout of a 44-byte header followed by samples. All offsets are fixed, so
// a file with an extra chunk before the data is rejected rather than searched.
bool readWav(const std::vector<uint8_t>& b, Wav& w, std::string& why) {
  // This must come first: it keeps the header reads in range and stops b.size() - 44 below from
  // wrapping around.
  if (b.size() < 44) return why = "shorter than a WAV header", false;
  if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return why = "no RIFF/WAVE tags", false;
  // The RIFF size leaves out its own tag and size field. One second of mono 16-bit sound at 22050
  // Hz has 44100 data bytes, a file of 44144 bytes and a RIFF size of 44136.
  if (le32(b, 4) != b.size() - 8) return why = "RIFF size does not match the file size", false;
  if (std::string(b.begin() + 12, b.begin() + 16) != "fmt " || std::string(b.begin() + 36, b.begin() + 40) != "data")
    return why = "chunks are not fmt then data", false;
  w.format = le16(b, 20);
  w.channels = le16(b, 22);
  w.rate = le32(b, 24);
  w.bits = le16(b, 34);
  const uint32_t data = le32(b, 40);
  // The samples must run exactly to the end of the file, so both a truncated file and trailing
  // bytes fail here.
  if (data != b.size() - 44) return why = "data size does not match the file size", false;
  // Testing i + 1 keeps le16 inside the vector when the data has an odd number of bytes; the
  // single last byte is then dropped.
  for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(le16(b, i)));
  return true;
}

// Holds just what the mesh tests need. Positions and normals keep their file order, since faces
// refer to them by position in the list.
struct Obj {
  struct V {
    float x, y, z;
  };
  std::vector<V> v, vn;
  // Only a count, because the tests check that texture indices are in range and do not look at the
  // coordinates.
  size_t vt = 0;
  std::vector<std::array<std::array<long, 3>, 3>> faces;  // [corner][v, vt, vn], 1-based
};

// Reads one line at a time and skips tags it does not know. A missing file gives an empty Obj,
// which the callers catch by asserting that faces or vertices exist.
Obj readObj(const fs::path& p) {
  Obj o;
  std::ifstream f(p);
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "v" || tag == "vn") {
      Obj::V v{};
      in >> v.x >> v.y >> v.z;
      (tag == "v" ? o.v : o.vn).push_back(v);
    } else if (tag == "vt") {
      ++o.vt;
    } else if (tag == "f") {
      // Starts at zero so that an index that fails to parse stays 0, which is invalid in 1-based
      // numbering. For "1//2" the scan stops after the first number, leaving the other two at 0.
      std::array<std::array<long, 3>, 3> face{};
      std::string corner;
      int n = 0;
      while (in >> corner) {
        // Corners after the third are counted but not stored, which keeps the writes inside the
        // array while n still shows that the face was no triangle.
        if (n < 3) std::sscanf(corner.c_str(), "%ld/%ld/%ld", &face[n][0], &face[n][1], &face[n][2]);
        ++n;
      }
      if (n != 3) face[0][0] = 0;  // not a triangle: caught as a bad index below
      o.faces.push_back(face);
    }
  }
  return o;
}

// A missing or malformed manifest makes parse throw, which googletest reports as a failure of the
// running test.
nlohmann::json loadManifest(const fs::path& dir) {
  std::ifstream f(dir / "manifest.json");
  return nlohmann::json::parse(f);
}

// Entries are copied, so the map does not depend on the manifest's lifetime. Two entries with the
// same path collapse into one, and the later one wins.
std::map<std::string, nlohmann::json> entriesByPath(const nlohmann::json& manifest) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& e : manifest.at("files")) out[e.at("path").get<std::string>()] = e;
  return out;
}

// Googletest builds a new fixture for each test, so one test's changes to manifest or byPath
// cannot reach another.
class GeneratedAssets : public ::testing::Test {
 protected:
  // A fatal assertion here makes googletest skip the test body, so no test runs with an empty
  // byPath and passes because its loops had nothing to visit.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGenerated / "manifest.json")) << "no manifest in " << kGenerated;
    manifest = loadManifest(kGenerated);
    byPath = entriesByPath(manifest);
  }
  nlohmann::json manifest;
  std::map<std::string, nlohmann::json> byPath;
};

// What the scenes refer to. Width 0: any size (only that it matches the file).
struct Expected {
  const char* path;
  const char* kind;
  int width, height;
};

// The number of rows feeds the exact count in the test below, so an asset added to or removed from
// the generator needs the same change here.
const Expected kExpected[] = {
    {"icons/pawruins_16.png", "icon", 16, 16},         {"icons/pawruins_32.png", "icon", 32, 32},
    {"icons/pawruins_48.png", "icon", 48, 48},         {"icons/pawruins_64.png", "icon", 64, 64},
    {"icons/pawruins_128.png", "icon", 128, 128},      {"icons/pawruins_256.png", "icon", 256, 256},
    {"sprites/button.png", "sprite", 256, 96},        {"sprites/button_round.png", "sprite", 128, 128},
    {"sprites/panel.png", "sprite", 512, 384},         {"sprites/lock.png", "sprite", 96, 96},
    {"sprites/ad_badge.png", "sprite", 96, 96},        {"sprites/coin.png", "sprite", 64, 64},
    {"sprites/star.png", "sprite", 0, 0},              {"sprites/loading_bar_bg.png", "sprite", 512, 32},
    {"sprites/loading_bar_fill.png", "sprite", 512, 32}, {"sprites/loading_title.png", "sprite", 512, 128},
    {"sprites/loading_title_ad.png", "sprite", 512, 128}, {"sprites/time_over.png", "sprite", 512, 128},
    {"sprites/time_low.png", "sprite", 512, 128},
    {"sprites/level_failed.png", "sprite", 512, 128},  {"sprites/level_complete.png", "sprite", 0, 0},
    {"sprites/paused.png", "sprite", 0, 0},            {"sprites/logo.png", "sprite", 768, 256},
    {"sprites/cat_marker.png", "sprite", 0, 0},        {"sprites/joystick_base.png", "sprite", 0, 0},
    {"sprites/joystick_knob.png", "sprite", 0, 0},     {"sprites/jump.png", "sprite", 0, 0},
    {"sprites/pause_icon.png", "sprite", 0, 0},        {"sprites/settings_icon.png", "sprite", 0, 0},
    {"sprites/music_icon.png", "sprite", 0, 0},        {"sprites/sound_icon.png", "sprite", 0, 0},
    {"sprites/vibration_icon.png", "sprite", 0, 0},    {"sprites/info_icon.png", "sprite", 0, 0},
    {"sprites/marker_arrow.png", "sprite", 96, 96},    {"sprites/crosshair.png", "sprite", 0, 0},
    {"sprites/white.png", "sprite", 8, 8},             {"sprites/mode_city.png", "sprite", 384, 256},
    {"sprites/mode_desert.png", "sprite", 384, 256},   {"sprites/level_button.png", "sprite", 160, 160},
    {"sprites/level_play.png", "sprite", 96, 96},
    {"sprites/accessory_red_collar.png", "sprite", 256, 256}, {"sprites/accessory_bell.png", "sprite", 256, 256},
    {"sprites/accessory_bandana.png", "sprite", 256, 256},    {"sprites/accessory_goggles.png", "sprite", 256, 256},
    {"sprites/accessory_cape.png", "sprite", 256, 256},
    {"textures/asphalt.png", "texture", 256, 256},     {"textures/concrete.png", "texture", 256, 256},
    {"textures/brick.png", "texture", 256, 256},       {"textures/rust_metal.png", "texture", 256, 256},
    {"textures/sand.png", "texture", 256, 256},        {"textures/rubble.png", "texture", 256, 256},
    {"textures/wood.png", "texture", 256, 256},        {"textures/water.png", "texture", 256, 256},
    {"textures/grass_dry.png", "texture", 256, 256},   {"textures/sky_gradient.png", "texture", 256, 64},
    {"clips/click.wav", "clip", 0, 0},                 {"clips/play.wav", "clip", 0, 0},
    {"clips/next_prev.wav", "clip", 0, 0},             {"clips/pickup.wav", "clip", 0, 0},
    {"clips/level_complete.wav", "clip", 0, 0},        {"clips/level_fail.wav", "clip", 0, 0},
    {"clips/meow.wav", "clip", 0, 0},                  {"clips/wind.wav", "clip", 0, 0},
    {"clips/music_menu.wav", "clip", 0, 0},            {"clips/music_gameplay.wav", "clip", 0, 0},
    {"clips/laser_hum.wav", "clip", 0, 0},             {"clips/cat_dying.wav", "clip", 0, 0},
    {"clips/alarm.wav", "clip", 0, 0},                 {"clips/type_tick.wav", "clip", 0, 0},
    {"clips/drone_buzz.wav", "clip", 0, 0},            {"clips/rat_squeak.wav", "clip", 0, 0},
    {"clips/footstep.wav", "clip", 0, 0},              {"clips/jump.wav", "clip", 0, 0},
    {"clips/rat_chatter.wav", "clip", 0, 0},           {"clips/city_ambience.wav", "clip", 0, 0},
    {"clips/timer_warning.wav", "clip", 0, 0},
    {"sprites/spot_pattern_calm.png", "sprite", 256, 256},
    {"sprites/spot_pattern_alarm.png", "sprite", 256, 256},
    {"clips/music_desert.wav", "clip", 0, 0},
    {"meshes/cat.obj", "mesh", 0, 0},                  {"meshes/rat.obj", "mesh", 0, 0},
    {"meshes/drone.obj", "mesh", 0, 0},                {"meshes/robot.obj", "mesh", 0, 0},
    {"meshes/sign_board.obj", "mesh", 0, 0},           {"meshes/pipe.obj", "mesh", 0, 0},
    {"meshes/water_bowl.obj", "mesh", 0, 0},           {"meshes/food_bowl.obj", "mesh", 0, 0},
    {"animations/cat.json", "animation", 0, 0},        {"animations/rat.json", "animation", 0, 0},
    {"animations/robot.json", "animation", 0, 0},
};

// Checks both directions: each expected name must be in the manifest, then the totals must agree,
// so an additional asset fails as well as a missing one.
TEST_F(GeneratedAssets, ManifestListsEveryAssetTheScenesUse) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.path);
    // Must stay ahead of byPath[e.path]: operator[] would insert an empty entry for a missing path
    // and so change the totals compared at the end.
    ASSERT_TRUE(byPath.count(e.path)) << "missing from manifest.json";
    const auto& entry = byPath[e.path];
    EXPECT_EQ(entry.at("kind"), e.kind);
    EXPECT_TRUE(fs::exists(kGenerated / e.path));
    // A width of 0 skips the height too; the picture test still compares such sprites with their
    // files.
    if (e.width > 0) {
      EXPECT_EQ(entry.at("width"), e.width);
      EXPECT_EQ(entry.at("height"), e.height);
    }
  }
  // Five characters, three textures each.
  for (int i = 0; i < 5; ++i) {
    // Declaring part as std::string makes the + below join text; two string literals could not be
    // added. The first path is textures/cat_skin_0.png.
    for (const std::string part : {"cat_skin_", "cat_helmet_", "cat_bike_"}) {
      const std::string path = "textures/" + part + std::to_string(i) + ".png";
      SCOPED_TRACE(path);
      ASSERT_TRUE(byPath.count(path));
      EXPECT_EQ(byPath[path].at("width"), 256);
    }
  }
  // Everything named above + 5 × 3 character textures, and nothing unlisted lying around (the
  // build copies the font beside them and bakes the navigation meshes; the generator makes neither).
  EXPECT_EQ(byPath.size(), std::size(kExpected) + 15);
  // Only the immediate parent folder's name is compared, so a file deeper inside fonts or navmesh
  // would be counted.
  size_t onDisk = 0;
  for (const auto& f : fs::recursive_directory_iterator(kGenerated))
    if (f.is_regular_file() && f.path().filename() != "manifest.json" && f.path().filename() != ".stamp" &&
        f.path().parent_path().filename() != "fonts" && f.path().parent_path().filename() != "navmesh")
      ++onDisk;
  // A stray file makes onDisk too large, and a listed file that was not written makes it too
  // small.
  EXPECT_EQ(onDisk, byPath.size());
}

// The size in the manifest is text the generator wrote beside the picture, so this compares it
// with what the PNG header really says.
TEST_F(GeneratedAssets, PicturesMatchTheirManifestSizeAndChannels) {
  for (const auto& [path, entry] : byPath) {
    const std::string kind = entry.at("kind");
    if (kind != "sprite" && kind != "texture") continue;
    SCOPED_TRACE(path);
    PngHeader h;
    std::string why;
    // A header that cannot be read ends the whole test, so pictures later in path order are not
    // examined until it is mended.
    ASSERT_TRUE(readPngHeader(readBytes(kGenerated / path), h, why)) << why;
    EXPECT_EQ(h.width, entry.at("width").get<uint32_t>());
    EXPECT_EQ(h.height, entry.at("height").get<uint32_t>());
    EXPECT_EQ(h.bitDepth, 8);
    // Sprites need alpha (colour type 6, RGBA); textures are opaque (type 2, RGB).
    EXPECT_EQ(h.colourType, kind == "sprite" ? 6 : 2);
  }
}

// Reads the samples as well as the header, because silence and a click at either end show only in
// the data.
TEST_F(GeneratedAssets, ClipsAreMono16BitPcmAt22050AndLoopsMeetAtZero) {
  for (const auto& [path, entry] : byPath) {
    if (entry.at("kind") != "clip") continue;
    SCOPED_TRACE(path);
    Wav w;
    std::string why;
    ASSERT_TRUE(readWav(readBytes(kGenerated / path), w, why)) << why;
    // Format 1 is uncompressed PCM.
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.bits, 16);
    // Has to be fatal, since front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(w.samples.empty());
    // seconds = samples / 22050, written to the millisecond.
    EXPECT_NEAR(entry.at("seconds").get<double>(), w.samples.size() / 22050.0, 0.0005);
    int peak = 0;
    // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 3000) << "clip is (nearly) silent";
    // The limits scale with the clip's own loudness. With a peak of 20000, a loop may start and
    // end within 1000 of zero, while a one-shot must stay within 400.
    if (entry.at("loop").get<bool>()) {
      // The loop point sits on a rising zero crossing: last sample at or below zero, first
      // at or above, both within 5% of the peak (a jump at most one step of a fast slope).
      EXPECT_LE(w.samples.back(), 0);
      EXPECT_GE(w.samples.front(), 0);
      EXPECT_LE(std::abs(int(w.samples.front())), peak / 20);
      EXPECT_LE(std::abs(int(w.samples.back())), peak / 20);
    } else {
      // One-shots fade in and out, so they never click.
      EXPECT_LE(std::abs(int(w.samples.front())), peak / 50);
      EXPECT_LE(std::abs(int(w.samples.back())), peak / 50);
    }
  }
}

// Indices are checked before geometry for each face, because the winding test uses them to look up
// positions and normals.
TEST_F(GeneratedAssets, MeshesHaveValidIndicesUnitNormalsAndOutwardWinding) {
  for (const auto& [path, entry] : byPath) {
    if (entry.at("kind") != "mesh") continue;
    SCOPED_TRACE(path);
    const Obj o = readObj(kGenerated / path);
    ASSERT_FALSE(o.faces.empty());
    EXPECT_EQ(entry.at("triangles").get<size_t>(), o.faces.size());
    EXPECT_LE(o.faces.size(), 1000u) << "low-poly models stay at a few hundred triangles";
    for (const auto& n : o.vn) EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 0.002f);
    // Faces are counted rather than asserted one by one, so a broken mesh gives one number instead
    // of hundreds of messages.
    size_t badIndex = 0, inward = 0;
    for (const auto& f : o.faces) {
      bool ok = true;
      for (const auto& c : f)
        ok = ok && c[0] >= 1 && size_t(c[0]) <= o.v.size() && c[1] >= 1 && size_t(c[1]) <= o.vt &&
             c[2] >= 1 && size_t(c[2]) <= o.vn.size();
      // Skipping the face is required: its indices may point outside v or vn, and the lookups
      // below do not check.
      if (!ok) {
        ++badIndex;
        continue;
      }
      // Counter-clockwise seen from outside: the face normal agrees with the vertex normals.
      const auto& a = o.v[f[0][0] - 1];
      const auto& b = o.v[f[1][0] - 1];
      const auto& c = o.v[f[2][0] - 1];
      // u and v are the edges from the first corner to the second and the third.
      const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
      // The cross product u × v gives the face normal. Corners (0,0,0), (1,0,0), (0,1,0) give u =
      // (1,0,0), v = (0,1,0) and a normal of (0,0,1), towards a viewer who sees them run
      // counter-clockwise.
      const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      // Adding the products for all three corners compares the face with its average vertex
      // normal. Only the sign matters, so the face normal needs no scaling to length 1.
      float dot = 0;
      for (const auto& k : f) {
        const auto& n = o.vn[k[2] - 1];
        dot += nx * n.x + ny * n.y + nz * n.z;
      }
      // A face without area gives 0 and is not counted as inward.
      if (dot < 0) ++inward;
    }
    EXPECT_EQ(badIndex, 0u);
    EXPECT_EQ(inward, 0u);
  }
}

// The extent is the largest minus the smallest coordinate on the axis; both limits are inclusive
// and in metres.
struct SizeCase {
  const char* path;
  int axis;  // 0 x, 1 y, 2 z: the measured extent
  float lo, hi;
};

TEST_F(GeneratedAssets, MeshesStandOnTheOriginAtRealWorldSize) {
  const SizeCase cases[] = {
      {"meshes/cat.obj", 2, 0.45f, 0.6f},  {"meshes/cat.obj", 1, 0.27f, 0.33f},  // ~0.5 m long, ~0.3 m high
      {"meshes/rat.obj", 2, 0.22f, 0.28f},                                       // 0.25 m
      {"meshes/drone.obj", 0, 0.57f, 0.63f},                                     // 0.6 m wide
      {"meshes/robot.obj", 2, 0.55f, 0.65f},                                     // 0.6 m
      {"meshes/pipe.obj", 0, 0.99f, 1.01f},  {"meshes/pipe.obj", 1, 0.99f, 1.01f},  // 1 m diameter
      {"meshes/pipe.obj", 2, 2.99f, 3.01f},                                      // 3 m along z
      {"meshes/sign_board.obj", 1, 1.5f, 3.0f},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " axis " + std::to_string(c.axis));
    const Obj o = readObj(kGenerated / c.path);
    ASSERT_FALSE(o.v.empty());
    // The start values lie far outside any model, so the first vertex replaces all three.
    float lo = 1e9f, hi = -1e9f, minY = 1e9f;
    for (const auto& v : o.v) {
      const float x = c.axis == 0 ? v.x : c.axis == 1 ? v.y : v.z;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      minY = std::min(minY, v.y);
    }
    EXPECT_GE(hi - lo, c.lo);
    EXPECT_LE(hi - lo, c.hi);
    // The lowest y is tested whatever axis the row measures, so each listed mesh must rest on y =
    // 0.
    EXPECT_NEAR(minY, 0.0f, 0.001f) << "origin at the feet";
  }
}

// The animated characters are read as the game reads them: every vertex hangs on real bones
// whose weights add up, every bone a clip turns is one of the mesh's (a misspelt bone would
// just not move), and the cat has every clip its play and its cutscenes ask for.
TEST_F(GeneratedAssets, SkinnedCharactersHaveWeightedVerticesAndClipsForTheirOwnBones) {
  const struct {
    const char* name;
    std::vector<std::string> clips;
  } characters[] = {{"cat", {"Idle", "Walk", "Run", "Jump", "Land", "Drink", "Caught", "KnockedOut"}},
                    {"rat", {"Idle", "Run"}},
                    {"robot", {"Idle", "Walk"}}};
  for (const auto& c : characters) {
    SCOPED_TRACE(c.name);
    // The mesh and its clips share the character's name, in two folders; nothing else ties them
    // together here.
    const fs::path obj = kGenerated / "meshes" / (std::string(c.name) + ".obj");
    std::ifstream f(obj);
    std::stringstream text;
    text << f.rdbuf();
    engine::MeshData mesh;
    std::string error;
    ASSERT_TRUE(engine::parseObj(text.str(), obj.string(), mesh, error)) << error;
    ASSERT_GE(mesh.bones.size(), 3u);
    // One counter for each bone, raised for each vertex that gives it a weight above zero.
    std::vector<int> used(mesh.bones.size(), 0);
    for (const auto& v : mesh.vertices) {
      EXPECT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-3f);
      for (int k = 0; k < 4; ++k)
        if (v.weights[k] > 0) ++used[std::size_t(v.bones[k])];
    }
    // A bone left at 0 holds no vertex, so a clip could turn it without any visible change.
    for (std::size_t b = 0; b < mesh.bones.size(); ++b) EXPECT_GT(used[b], 0) << mesh.bones[b].name << " moves nothing";

    std::ifstream cf(kGenerated / "animations" / (std::string(c.name) + ".json"));
    const auto j = nlohmann::json::parse(cf);
    engine::SkinClipLibrary lib;
    std::string problem;
    // The callback gathers each reported problem with its place in the JSON, so that a failure
    // prints them all together.
    EXPECT_TRUE(engine::parseSkinClips(j, lib, [&](const std::string& ptr, const std::string& msg) { problem += ptr + ": " + msg + "\n"; }))
        << problem;
    for (const auto& bone : lib.bones)
      EXPECT_TRUE(std::any_of(mesh.bones.begin(), mesh.bones.end(), [&](const engine::MeshBone& b) { return b.name == bone; }))
          << "a clip turns \"" << bone << "\", which the mesh has not";
    for (const auto& name : c.clips) EXPECT_NE(lib.find(name), nullptr) << "no clip " << name;
    for (const auto& clip : lib.clips)
      if (clip.stride > 0) EXPECT_GT(clip.speed, 0.0f) << clip.name << ": a gait needs the speed it suits";
  }
}

// The generator built for the target; the emulator (empty in a native build) runs it.
fs::path generatorBinary() { return PAWRUINS_GENERATOR; }
// The quotes keep paths with spaces in one piece for the shell. A native build yields just
// "generator"; otherwise the quoted emulator comes first. Callers append the arguments.
std::string generatorCommand() {
  const std::string emulator = PAWRUINS_EMULATOR;
  return (emulator.empty() ? "" : "\"" + emulator + "\" ") + "\"" + generatorBinary().string() + "\"";
}

TEST(AssetGenerator, RerunWritesIdenticalBytes) {
  ASSERT_TRUE(fs::exists(generatorBinary())) << "expected the generator at " << generatorBinary();
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path out = fs::temp_directory_path() / ("assetgen_rerun_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, so old files cannot stand in
  // for new ones.
  fs::remove_all(out);
  // Only standard output is dropped, so the generator's error messages still reach the test log.
  const std::string cmd = generatorCommand() + " \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto manifest = loadManifest(out);
  for (const auto& e : manifest.at("files")) {
    const std::string path = e.at("path");
    SCOPED_TRACE(path);
    // Comparing inside EXPECT_TRUE keeps the byte vectors themselves out of the failure message.
    EXPECT_TRUE(readBytes(out / path) == readBytes(kGenerated / path)) << "bytes differ between runs";
  }
  // The manifest does not list itself, so it needs its own comparison; this also catches a rerun
  // that lists different files.
  EXPECT_TRUE(readBytes(out / "manifest.json") == readBytes(kGenerated / "manifest.json"));
  fs::remove_all(out);
}

TEST(AssetGenerator, MissingOutputFolderArgumentIsAUsageError) {
  ASSERT_TRUE(fs::exists(generatorBinary()));
  // Runs the generator with no argument at all. Error output is dropped too, since a complaint is
  // expected here.
  const std::string cmd = generatorCommand() + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // The status from system() also encodes death by a signal, and WEXITSTATUS has meaning only
  // after a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
