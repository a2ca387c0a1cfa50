// Keeps the program to one running instance for each user.
#pragma once

#include <memory>
#include <string_view>

namespace qalt::platform {

// The first instance to make one of a name listens for as long as it keeps it. It then raises its
// window for every later start, and sends the window an OpenFileEvent for a file that came along.
class SingleInstance {
 public:
  explicit SingleInstance(std::string_view name);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // True when another instance runs and has been told to come to the front and to open the path,
  // which may be relative or empty. This process should then end.
  bool HandOver(std::u16string_view path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qalt::platform
