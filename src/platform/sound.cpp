#include "platform/sound.h"

#include <cstdint>
#include <string>

#include <canberra.h>

#include "platform/fake_outside_world.h"
#include "platform/file.h"
#include "platform/host_path.h"
#include "platform/shared_library.h"

namespace qalt::platform {
namespace {

// What a sound is cancelled by.
enum class Channel : uint32_t { Beep, File };

void IgnoreComplaint(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

// Without a device the sound driver would complain on the terminal, at length, about every beep.
void MuteDriverComplaints() {
  SharedLibrary driver("libasound.so.2");
  auto* set_handler = driver.Find<int(decltype(&IgnoreComplaint))>("snd_lib_error_set_handler");
  if (set_handler) set_handler(IgnoreComplaint);
}

class Player {
 public:
  Player() {
    if (ca_context_create(&context_) != CA_SUCCESS) return;
    MuteDriverComplaints();
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Qalt", nullptr);
    has_device_ = ca_context_open(context_) == CA_SUCCESS;
  }
  ~Player() {
    if (context_) ca_context_destroy(context_);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Each sound takes a thread, so one at a time on a channel also bounds a task that beeps in a
  // loop.
  void Play(Channel channel, const char* property, const char* value) {
    Stop(channel);
    if (!has_device_) return;
    ca_context_play(context_, static_cast<uint32_t>(channel), property, value, nullptr);
  }

  void Stop(Channel channel) {
    if (has_device_) ca_context_cancel(context_, static_cast<uint32_t>(channel));
  }

 private:
  ca_context* context_ = nullptr;
  bool has_device_ = false;
};

Player& ThePlayer() {
  static Player player;
  return player;
}

void Play(Channel channel, const char* property, const std::string& value) {
  if (FakeOutsideWorld::Intercept("sound " + value)) return;
  ThePlayer().Play(channel, property, value.c_str());
}

// Its name in the desktop's sound theme.
const char* EventOf(BeepType type) {
  switch (type) {
    case BeepType::Error: return "dialog-error";
    case BeepType::Question: return "dialog-question";
    case BeepType::Warning: return "dialog-warning";
    case BeepType::Information: return "dialog-information";
    default: return "bell";
  }
}

}  // namespace

void Beep(BeepType type) { Play(Channel::Beep, CA_PROP_EVENT_ID, EventOf(type)); }

void PlaySoundFile(std::u16string_view path) {
  // Reading a pipe or a device could wait for ever.
  if (IsReadableFile(path)) Play(Channel::File, CA_PROP_MEDIA_FILENAME, HostPath(path));
}

void StopSoundFile() {
  if (!FakeOutsideWorld::Intercept("silence")) ThePlayer().Stop(Channel::File);
}

}  // namespace qalt::platform
