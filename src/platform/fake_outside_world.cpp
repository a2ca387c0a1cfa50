/*
 * Notes requests in the newest living instance: each constructor puts its object in front of the
 * previous one and the destructor brings that one back, so instances must end in reverse order.
 */
#include "platform/fake_outside_world.h"

#include <utility>

namespace qalt::platform {
namespace {

FakeOutsideWorld* current = nullptr;

}  // namespace

FakeOutsideWorld::FakeOutsideWorld() : outer_(std::exchange(current, this)) {}

FakeOutsideWorld::~FakeOutsideWorld() { current = outer_; }

std::vector<std::string> FakeOutsideWorld::TakeRequests() { return std::exchange(requests_, {}); }

bool FakeOutsideWorld::IsOn() { return current != nullptr; }

bool FakeOutsideWorld::Intercept(std::string request) {
  if (current) current->requests_.push_back(std::move(request));
  return IsOn();
}

}  // namespace qalt::platform
