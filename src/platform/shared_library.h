// Libraries that may be missing without loss, such as those that only quiet another one's
// complaints.
#pragma once

namespace qalt::platform {

// Stays loaded until the program ends.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file_name);

  // Null when the library or the function is not there.
  template <typename Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name);

  void* handle_;
};

}  // namespace qalt::platform
