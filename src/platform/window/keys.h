// Key presses, and the modes in which a keypad types.
#pragma once

#include <string>

namespace qalt::platform {

// F3 and F4 arrive as the soft keys, F1 as Help and Backspace as Back. Modifiers pressed alone and
// keys that are not listed here do not arrive at all.
enum class Key {
  Character,
  Up,
  Down,
  Left,
  Right,
  Enter,
  Back,
  Escape,
  Tab,
  SoftLeft,
  SoftRight,
  Help,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F2,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct KeyPress {
  Key key = Key::Character;
  std::u16string text;  // Of Key::Character: what it types, or with Ctrl the key's own letter.
  bool shift = false;
  bool control = false;
  bool alt = false;

  // Whether the press puts its text into a field, rather than being a shortcut.
  bool Types() const { return key == Key::Character && !control && !alt; }
};

// What the host's input method is asked to offer first.
enum class InputMode { Text = 0, Numbers = 2 };

}  // namespace qalt::platform
