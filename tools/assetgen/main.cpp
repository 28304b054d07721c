// assetgen OUTDIR: writes every picture, sound and model the game uses, plus manifest.json.
// Everything is drawn or synthesised here, deterministically, so no third-party art ships.
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AccessorySprites.h"
#include "AppIcons.h"
#include "AssetOutput.h"
#include "CharacterClips.h"
#include "CharacterTextures.h"
#include "HazardPatterns.h"
#include "LoopingClips.h"
#include "Meshes.h"
#include "SoundEffects.h"
#include "SurfaceTextures.h"
#include "TitleSprites.h"
#include "UiSprites.h"

// Returns 2 for a wrong argument count, 1 when a std::exception reaches the outer handler, and 0
// once the manifest call has returned.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n  writes sprites/, textures/, clips/, meshes/, animations/, icons/ and manifest.json\n",
                 argc > 0 ? argv[0] : "assetgen");
    return 2;
  }
  try {
    assetgen::AssetOutput out(argv[1]);
    // The groups share nothing but the output folder, so they run side by side; every file's
    // bytes depend only on its own group. Timings go to stdout only.
    struct Group {
      const char* name;
      std::function<void(assetgen::AssetOutput&)> run;
      double seconds;
      // Carries a failure from the worker thread to the main thread; null means the group finished
      // normally.
      std::exception_ptr error;
    };
    std::vector<Group> groups{{"ui sprites", assetgen::generateUiSprites, 0.0, nullptr},
                              {"accessory sprites", assetgen::generateAccessorySprites, 0.0, nullptr},
                              {"title sprites", assetgen::generateTitleSprites, 0.0, nullptr},
                              {"surface textures", assetgen::generateSurfaceTextures, 0.0, nullptr},
                              {"character textures", assetgen::generateCharacterTextures, 0.0, nullptr},
                              {"sound effects", assetgen::generateSoundEffects, 0.0, nullptr},
                              {"looping clips", assetgen::generateLoopingClips, 0.0, nullptr},
                              {"meshes", assetgen::generateMeshes, 0.0, nullptr},
                              {"character clips", assetgen::generateCharacterClips, 0.0, nullptr},
                              {"app icons", assetgen::generateAppIcons, 0.0, nullptr},
                              {"hazard patterns", assetgen::generateHazardPatterns, 0.0, nullptr}};
    // Each thread holds a reference to its Group, so the groups vector must not grow or shrink
    // while threads run, as reallocation would leave those references dangling.
    std::vector<std::thread> threads;
    for (Group& g : groups) {
      threads.emplace_back([&g, &out] {
        const auto t0 = std::chrono::steady_clock::now();
        try {
          g.run(out);
        } catch (...) {
          // An exception leaving a thread's function would call std::terminate, so anything thrown
          // is stored here, and the time is still recorded afterwards.
          g.error = std::current_exception();
        }
        g.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      });
    }
    // Every thread is joined before any result is read, so error and seconds need no lock.
    // Rethrowing earlier would destroy threads that are still joinable, which also ends in
    // std::terminate.
    for (std::thread& t : threads) t.join();
    for (const Group& g : groups) {
      // Results are taken in list order, not finishing order. If the second and fifth groups fail,
      // the first group's timing is printed, the second's error is reported and the fifth's is
      // dropped.
      if (g.error) std::rethrow_exception(g.error);
      std::printf("assetgen: %-20s %.2f s\n", g.name, g.seconds);
    }
    // Reached only when no group failed, so the manifest is written after all groups have finished
    // with out.
    out.writeManifest();
    std::printf("assetgen: wrote %zu files to %s\n", out.count(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
