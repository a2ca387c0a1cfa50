#include "platform/shared_library.h"

#include <dlfcn.h>

namespace qalt::platform {

SharedLibrary::SharedLibrary(const char* file_name)
    : handle_(dlopen(file_name, RTLD_NOW | RTLD_LOCAL)), complete_(handle_ != nullptr) {}

void* SharedLibrary::FindSymbol(const char* name) {
  void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
  if (!symbol) complete_ = false;
  return symbol;
}

}  // namespace qalt::platform
