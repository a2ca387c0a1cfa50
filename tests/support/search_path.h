// A search path for programs that holds only the scripts a test writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qalt {

class SearchPath {
 public:
  // The folder is made below `parent`; PATH is put back when this ends.
  explicit SearchPath(const std::string& parent) : folder_(parent + "/programs") {
    if (const char* path = std::getenv("PATH")) saved_ = path;
    std::filesystem::create_directories(folder_);
    setenv("PATH", folder_.c_str(), /*replace=*/1);
  }
  ~SearchPath() {
    if (saved_) {
      setenv("PATH", saved_->c_str(), /*replace=*/1);
    } else {
      unsetenv("PATH");
    }
  }
  SearchPath(const SearchPath&) = delete;
  SearchPath& operator=(const SearchPath&) = delete;

  // A shell script of that name and body, which may be run.
  void Add(const std::string& name, const std::string& body) const {
    const std::string file = folder_ + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << body << '\n';
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }

 private:
  std::string folder_;
  std::optional<std::string> saved_;
};

}  // namespace qalt
