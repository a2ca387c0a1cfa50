// Listing and making folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace qalt::platform {

struct FoundFile {
  std::u16string name;
  bool is_folder = false;
  bool is_storage_card = false;
  SystemTime last_write;  // In the user's time zone.
};

// Searches one folder. Hidden entries, and whatever is neither a file nor a folder, are not found.
// The root also holds the documents folder and the storage cards.
class FileFinder {
 public:
  // Starts over with a path whose last part may hold '*' and '?' and matches in either case.
  // "*.*" matches every name. True when something was found.
  bool FindFirst(std::u16string_view pattern);

  // What the search found, ordered by name without regard to case.
  auto begin() const { return found_.begin(); }
  auto end() const { return found_.end(); }

 private:
  std::vector<FoundFile> found_;
};

bool IsFolder(std::u16string_view path);
// Makes one folder, whose parent must exist.
bool CreateFolder(std::u16string_view path);

}  // namespace qalt::platform
