#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Widgets.h"

// A short line over the level that tells the player what the app did on its own: a level cut
// short taken up again, or why it could not be. Shown for Seconds of real time, as the game
// waits paused behind it.
class ResumeNotice : public engine::Behaviour {
 public:
  static inline engine::Ref<ResumeNotice> instance;

  engine::Ref<engine::SceneObject> Notice;
  engine::Ref<engine::Text> NoticeText;
  float Seconds = 4;

  void onCreate() override;
  void show(const std::string& line);

  static void describe(engine::TypeInfo<ResumeNotice>& t);

 private:
  engine::Sequence hideLater(std::uint64_t shown);
  std::uint64_t shown_ = 0;
};
