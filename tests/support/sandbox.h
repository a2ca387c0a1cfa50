// A temporary folder that stands in for the user's documents, settings and one storage card.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host_path.h"

namespace qalt {

class Sandbox {
 public:
  Sandbox()
      : root_(std::filesystem::canonical(std::filesystem::temp_directory_path()) / "qalt-XXXXXX") {
    if (!mkdtemp(root_.data())) std::abort();
    std::filesystem::create_directory(root_ + "/Documents");
    std::filesystem::create_directory(root_ + "/Storage Card");
    platform::SetUserFolders({{.documents = root_ + "/Documents",
                               .settings = root_ + "/Settings",
                               .data = root_ + "/Data",
                               .volumes = {root_ + "/Storage Card"}}});
  }
  ~Sandbox() {
    platform::SetUserFolders(std::nullopt);
    std::filesystem::remove_all(root_);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& root() const { return root_; }

  // The names below are of files in the documents folder.
  std::string HostPath(const std::string& name) const { return root_ + "/Documents/" + name; }
  std::u16string Path(const std::string& name) const {
    return platform::PathFromHost(HostPath(name));
  }

  // Returns the file's path.
  std::u16string Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(HostPath(name), std::ios::binary) << bytes;
    return Path(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(HostPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // Everything in the documents folder, hidden or not, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath(""))) {
      names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
  }

 private:
  std::string root_;
};

}  // namespace qalt
