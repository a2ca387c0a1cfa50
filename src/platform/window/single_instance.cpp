// Instances talk through a local datagram socket: one datagram is one request, so there is no
// connection to keep, and a socket that nobody serves refuses at once. Qt's own local sockets would
// bring in its whole network library, which takes longer to load than the first paint takes.
#include "platform/window/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/host_path.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"

namespace qalt::platform {
namespace {

enum class RequestCode : uint32_t {
  OpenFile = 23456,  // The text is the full path, with a terminating zero.
  BringToFront = 23457,
};

// Only as much of the text is sent as is in use.
struct Request {
  static constexpr size_t kLongestText = 8192;

  RequestCode code;
  uint32_t size;  // Of the text, in bytes.
  char16_t text[kLongestText];
};
constexpr size_t kHeaderSize = offsetof(Request, text);

// How long a first instance that is busy may keep a later one waiting.
constexpr timeval kPatience{.tv_sec = 2};

// A folder that only this user can enter. Empty when there is none.
QString PrivateFolder() {
  const QString own = QDir::temp().filePath(QStringLiteral("qalt-%1").arg(getuid()));
  for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), own}) {
    const QByteArray name = QFile::encodeName(folder);
    if (folder == own) mkdir(name.constData(), S_IRWXU);
    struct stat status {};
    if (lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
      return folder;
    }
  }
  return {};
}

// Each display has its own instance, because a window on another one could not be shown.
std::optional<sockaddr_un> SocketAddress(std::string_view name) {
  constexpr int kDigits = 16;
  const QByteArray key = QByteArrayView(name).toByteArray() + '\n' + qgetenv("DISPLAY") + '\n' +
                         qgetenv("WAYLAND_DISPLAY");
  const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
  const QByteArray folder = QFile::encodeName(PrivateFolder());
  const std::string path = (folder + "/qalt-" + digest.left(kDigits)).toStdString();

  sockaddr_un address{.sun_family = AF_UNIX};
  if (folder.isEmpty() || path.size() >= sizeof address.sun_path) return std::nullopt;
  path.copy(address.sun_path, path.size());
  return address;
}

bool Send(int socket, RequestCode code, std::u16string_view text) {
  if (text.size() > Request::kLongestText) return false;
  Request request{code, static_cast<uint32_t>(text.size() * sizeof(char16_t))};
  text.copy(request.text, text.size());
  return send(socket, &request, kHeaderSize + request.size, MSG_NOSIGNAL) >= 0;
}

// Carries out the next request, unless it makes no sense.
void Receive(int socket) {
  Request request{};
  const ssize_t length = recv(socket, &request, sizeof request, MSG_DONTWAIT);
  if (length != static_cast<ssize_t>(kHeaderSize + request.size)) return;
  const std::u16string_view text(request.text, request.size / sizeof(char16_t));

  if (request.code == RequestCode::BringToFront && Frame::Exists()) Frame::Get().BringToFront();
  const std::u16string_view path = text.substr(0, text.find(u'\0'));
  if (request.code == RequestCode::OpenFile && !path.empty() && path.size() + 1 == text.size()) {
    loop::QueueForMainWindow(
        [event = OpenFileEvent{std::u16string(path)}] { Frame::Get().Send(event); });
  }
}

}  // namespace

struct SingleInstance::State {
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (listener) unlink(address->sun_path);
    listener.reset();
    close(socket);
  }

  const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&*address); }

  void Listen() {
    unlink(address->sun_path);
    if (bind(socket, Address(), sizeof *address) != 0) return;
    listener.emplace(socket, QSocketNotifier::Read);
    QObject::connect(&*listener, &QSocketNotifier::activated, [this] { Receive(socket); });
  }

  const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  std::optional<sockaddr_un> address;
  std::optional<QSocketNotifier> listener;  // Only the first instance has one.
  bool reaches_first_instance = false;
};

SingleInstance::SingleInstance(std::string_view name) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.address = SocketAddress(name);
  if (!state.address) return;
  // Of two that start together, only one may find the socket dead.
  QFile turn(QFile::decodeName(state.address->sun_path) + QStringLiteral(".lock"));
  if (turn.open(QFile::WriteOnly)) flock(turn.handle(), LOCK_EX);
  state.reaches_first_instance = connect(state.socket, state.Address(), sizeof *state.address) == 0;
  if (!state.reaches_first_instance) state.Listen();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(std::u16string_view path) {
  if (!state_->reaches_first_instance) return false;
  const int socket = state_->socket;
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
  return Send(socket, RequestCode::BringToFront, {}) &&
         (path.empty() || Send(socket, RequestCode::OpenFile, FullPath(path) + u'\0'));
}

}  // namespace qalt::platform
