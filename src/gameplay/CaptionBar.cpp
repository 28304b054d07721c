/*
 * Keeps a short list of captions with expiry times and writes it into one text. Show() adds or
 * renews a line, onFrame() drops expired ones, and both redraw through refresh().
 */
#include "gameplay/CaptionBar.h"

#include <algorithm>

#include "base/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

void CaptionBar::onCreate() {
  instance = engine::Ref<CaptionBar>(this);
  refresh();
}

void CaptionBar::Show(const std::string& caption) {
  if (engine().prefs().getInt(keys::Subtitles) != 1 || caption.empty()) return;
  const double until = engine().time().realTime() + kSeconds;
  // Removing the old copy first moves a repeated caption to the newest place: A, B, then A again
  // leaves B, A, so a following C pushes out B.
  std::erase_if(shown_, [&](const Shown& s) { return s.text == caption; });
  shown_.push_back({caption, until});
  if (shown_.size() > kMaxLines) shown_.erase(shown_.begin());
  refresh();
}

void CaptionBar::onFrame() {
  const double now = engine().time().realTime();
  const std::size_t before = shown_.size();
  std::erase_if(shown_, [&](const Shown& s) { return s.until <= now; });
  // Switched off while captions were up: they go at once.
  if (engine().prefs().getInt(keys::Subtitles) != 1) shown_.clear();
  // Lines are only removed in this method, so an equal count means nothing changed and the text
  // can stay.
  if (shown_.size() != before) refresh();
}

void CaptionBar::refresh() {
  std::string text;
  for (const Shown& s : shown_) text += (text.empty() ? "" : "\n") + s.text;
  if (auto* t = Line.get()) t->setText(text);
  if (auto* b = Backdrop.get()) b->setActive(!shown_.empty());
}

void CaptionBar::describe(engine::TypeInfo<CaptionBar>& t) {
  t.field("Line", &CaptionBar::Line).field("Backdrop", &CaptionBar::Backdrop).op("Show", &CaptionBar::Show);
}
