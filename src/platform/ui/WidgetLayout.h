#pragma once
#include "platform/core/Reflection.h"
#include "platform/ui/Widget.h"

namespace engine {

// The layout fields every widget kind describes for scene files.
template <class T>
void describeLayout(TypeInfo<T>& t) {
  t.field("anchorMin", &T::anchorMin)
      .field("anchorMax", &T::anchorMax)
      .field("pivot", &T::pivot)
      .field("anchoredPosition", &T::anchoredPosition)
      .field("size", &T::size)
      .field("raycastTarget", &T::raycastTarget);
}

}  // namespace engine
