/*
 * Wraps dlopen and dlsym; no dlclose ever follows, so found functions outlive the object that
 * found them.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace qalt::platform {

SharedLibrary::SharedLibrary(const char* file_name)
    : handle_(dlopen(file_name, RTLD_NOW | RTLD_LOCAL)) {}

void* SharedLibrary::FindSymbol(const char* name) {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace qalt::platform
