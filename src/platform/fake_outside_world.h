// The one switch that cuts the program off from programs, the browser, calls, sound and the
// network.
#pragma once

#include <string>
#include <vector>

namespace qalt::platform {

// For tests. While one lives, requests are only noted: every program seems to start, there is a
// browser, nothing is heard and no server answers.
class FakeOutsideWorld {
 public:
  FakeOutsideWorld();
  ~FakeOutsideWorld();
  FakeOutsideWorld(const FakeOutsideWorld&) = delete;
  FakeOutsideWorld& operator=(const FakeOutsideWorld&) = delete;

  // The requests since the last call, such as "start xdg-open [tel:123]", "sound bell", "silence"
  // and "connect ftp://example.com/".
  std::vector<std::string> TakeRequests();

  // For the layer itself. Intercept is true when it has noted the request in the host's stead.
  static bool IsOn();
  static bool Intercept(std::string request);

 private:
  FakeOutsideWorld* outer_;
  std::vector<std::string> requests_;
};

}  // namespace qalt::platform
