#include "gameplay/ResumeNotice.h"

#include "platform/core/Log.h"

void ResumeNotice::describe(engine::TypeInfo<ResumeNotice>& t) {
  t.field("Notice", &ResumeNotice::Notice).field("NoticeText", &ResumeNotice::NoticeText).field("Seconds", &ResumeNotice::Seconds);
}

void ResumeNotice::onCreate() { instance = engine::Ref<ResumeNotice>(this); }

void ResumeNotice::show(const std::string& line) {
  auto* notice = Notice.get();
  if (!notice) {
    engine::logWarning("ResumeNotice.Notice: the scene reference is empty; cannot show \"" + line + "\"");
    return;
  }
  if (auto* t = NoticeText.get()) t->setText(line);
  notice->setActive(true);
  // A newer line keeps its own time; the older one's wait lets it be.
  startSequence(hideLater(++shown_));
}

// Real time: the level is paused (time scale 0) behind the notice.
engine::Sequence ResumeNotice::hideLater(std::uint64_t shown) {
  co_await engine::waitReal(Seconds);
  if (shown == shown_)
    if (auto* notice = Notice.get()) notice->setActive(false);
}
