// Libraries that are loaded on first use, because most runs never need them and start-up would pay.
#pragma once

namespace qalt::platform {

// Stays loaded until the program ends.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* file_name);

  // Whether the library is there, and had every function asked of it so far.
  bool complete() const { return complete_; }

  template <typename Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name);

  void* handle_;
  bool complete_;
};

// Declares a member that stands for the function of that name in the member `library`.
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a declared name.
#define QALT_LIBRARY_FUNCTION(name) decltype(&::name) name = library.Find<decltype(::name)>(#name)

}  // namespace qalt::platform
