#include "platform/desktop/SafeArea.h"

#ifdef __ANDROID__
#include <jni.h>

#include <atomic>

namespace {
// Written on Android's UI thread, read by the game's: the one place the activity can reach.
std::atomic<bool> reported{false};
std::atomic<int> insets[4];
}  // namespace

// PawRuinsActivity.nativeSafeArea
extern "C" JNIEXPORT void JNICALL Java_org_pawruins_game_PawRuinsActivity_nativeSafeArea(JNIEnv*, jclass, jint left, jint right,
                                                                                          jint top, jint bottom) {
  insets[0] = left;
  insets[1] = right;
  insets[2] = top;
  insets[3] = bottom;
  reported = true;
}
#endif

namespace engine {

std::optional<Vec4> platformSafeAreaInsets() {
#ifdef __ANDROID__
  if (reported) return Vec4(float(insets[0]), float(insets[1]), float(insets[2]), float(insets[3]));
#endif
  return std::nullopt;
}

}  // namespace engine
