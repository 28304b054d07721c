#include "effects/TextTyper.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Length of the UTF-8 sequence that starts with byte `b` (1 for stray continuation bytes).
std::size_t utf8Length(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextTyper::onStart() {
  sound = object().getComponent<engine::AudioSource>();
  typing_ = startSequence(TypeText());
}

void TextTyper::Complete() {
  if (!typing_) return;
  stopSequence(typing_);
  typing_ = 0;
  if (auto* t = textComp.get()) t->setText(message);
}

engine::Sequence TextTyper::TypeText() {
  textComp = object().getComponent<engine::Text>();
  message = objective_text;
  if (!textComp) {
    engine::logWarning("TextTyper on " + object().path() + ": no Text on the object, nothing typed");
    co_return;
  }
  textComp->setText("");
  engine::TypingMark mark(textComp.get());
  // One step per UTF-16 code unit, as the text was authored: a character outside the basic
  // plane takes two steps. Its first half has no glyph of its own, so it shows at the second.
  for (std::size_t i = 0; i < message.size();) {
    const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(message[i])), message.size() - i);
    const std::string ch = message.substr(i, n);
    i += n;
    if (n == 4) {
      co_await engine::wait(letterPause);
      if (!textComp) co_return;
    }
    // Read back before each append: a change made meanwhile is typed onto.
    textComp->setText(textComp->text + ch);
    if (i >= message.size()) mark.release();
    co_await engine::wait(letterPause);
    if (!textComp) co_return;
  }
}

void TextTyper::describe(engine::TypeInfo<TextTyper>& t) {
  t.field("letterPause", &TextTyper::letterPause).field("sound", &TextTyper::sound).field("objective_text", &TextTyper::objective_text)
      .op("Complete", &TextTyper::Complete);
}
