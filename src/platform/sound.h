// Sounds. They play on while the program works, and where there is no sound device they are silent.
#pragma once

#include <string_view>

namespace qalt::platform {

// Any other number sounds as the simple beep.
enum class BeepType { Simple = -1, Error = 16, Question = 32, Warning = 48, Information = 64 };

void Beep(BeepType type);

// Plays the file in place of the one that is playing.
void PlaySoundFile(std::u16string_view path);
void StopSoundFile();

}  // namespace qalt::platform
