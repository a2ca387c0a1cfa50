// What the program keeps in the registry from one run to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/code/function_id.h"
#include "model/foundation/string_array.h"
#include "platform/host_path.h"

namespace qalt {

enum class MoveAfterEnter { None = 0, Right = 1, Down = 2 };

inline constexpr int kMinAutoSaveMinutes = 1;
inline constexpr int kMaxAutoSaveMinutes = 300;
inline constexpr size_t kMaxCustomListsLength = 3000;

// Indices into the function table, the most recent first. Empty slots are at the end.
using UsedFunctionList = std::array<int32_t, 10>;
inline constexpr int32_t kNoUsedFunction = -1;

void ClearUsedFunctionList(UsedFunctionList& list);
// Moves the function to the front. A new one pushes the last out.
void PushUsedFunction(UsedFunctionList& list, FunctionIndex function);

// The paths last opened or saved, the most recent first.
class RecentFiles {
 public:
  static constexpr int kCapacity = 4;

  void ClearRecentFiles() { paths_.clear(); }
  // Two paths of one file are the same.
  void MoveRecentFileToFront(std::u16string path);
  std::optional<std::u16string> GetRecentFile(int index) const;

 private:
  std::vector<std::u16string> paths_;
};

// A new record holds the defaults.
struct Settings {
  Settings();

  bool show_formula_bar = false;
  MoveAfterEnter move_after_enter = MoveAfterEnter::Down;
  bool full_screen_zoom_on = true;
  int full_screen_zoom = 75;
  bool auto_save = false;
  int auto_save_minutes = 10;
  // Where Open and Save As start. It is stored, but every run starts with the default.
  std::u16string document_folder{platform::kDocumentsFolder};
  RecentFiles recent_files;
  StringArray custom_lists;
  UsedFunctionList used_functions{};
};

}  // namespace qalt
