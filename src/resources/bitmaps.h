// The icons of cell tasks.
#pragma once

#include "platform/window/device_context.h"

namespace qalt {

enum class BitmapId {
  Chart = 114,
  Sound = 116,
  Picture = 117,
  Web = 118,
  Email = 119,
  Goto = 120,
  Ok = 121,
  Cancel = 122,
  ComboBox = 123,
};

inline constexpr int kIconSize = 16;

platform::Bitmap LoadBitmap(BitmapId id);

}  // namespace qalt
