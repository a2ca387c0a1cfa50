#include "platform/window/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdint>
#include <span>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_path.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"

namespace qalt::platform {
namespace {

// A request is its code and the size of its data, both 32 bits, and then the data.
enum class Request : uint32_t {
  OpenFile = 23456,  // The full path, in UTF-16 with a terminating zero.
  BringToFront = 23457,
};

struct Header {
  Request code;
  uint32_t size;
};

constexpr uint32_t kLargestData = 16384;
constexpr int kPatienceMilliseconds = 2000;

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
QString SocketPath(std::string_view name) {
  const QString folder = PrivateFolder();
  if (folder.isEmpty()) return {};
  constexpr int kDigits = 16;
  const QByteArray key = QByteArrayView(name).toByteArray() + '\n' + qgetenv("DISPLAY") + '\n' +
                         qgetenv("WAYLAND_DISPLAY");
  const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
  return folder + QStringLiteral("/qalt-") + QString::fromLatin1(digest.left(kDigits));
}

void Send(QLocalSocket& socket, Request code, std::span<const char16_t> data) {
  const Header header{code, static_cast<uint32_t>(data.size_bytes())};
  socket.write(reinterpret_cast<const char*>(&header), sizeof header);
  socket.write(reinterpret_cast<const char*>(data.data()), header.size);
}

void CarryOut(Request code, std::u16string data) {
  if (code == Request::BringToFront && Frame::Exists()) Frame::Get().BringToFront();
  if (code == Request::OpenFile && data.size() > 1 && data.find(u'\0') == data.size() - 1) {
    data.pop_back();
    loop::QueueForMainWindow([path = std::move(data)] { Frame::Get().Send(OpenFileEvent{path}); });
  }
}

// Carries out the requests that have arrived whole. False for a sender that makes no sense.
bool Receive(QLocalSocket& socket) {
  Header header{};
  while (socket.peek(reinterpret_cast<char*>(&header), sizeof header) == sizeof header) {
    if (header.size > kLargestData || header.size % sizeof(char16_t) != 0) return false;
    if (socket.bytesAvailable() < qint64{sizeof header} + header.size) break;
    socket.skip(sizeof header);
    std::u16string data(header.size / sizeof(char16_t), u'\0');
    socket.read(reinterpret_cast<char*>(data.data()), header.size);
    CarryOut(header.code, std::move(data));
  }
  return true;
}

}  // namespace

struct SingleInstance::State {
  void Listen() {
    QLocalServer::removeServer(path);
    server.listen(path);
    QObject::connect(&server, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
          if (!Receive(*socket)) socket->abort();
        });
      }
    });
  }

  QString path;
  QLocalServer server;
  QLocalSocket to_first_instance;
};

SingleInstance::SingleInstance(std::string_view name) : state_(std::make_unique<State>()) {
  state_->path = SocketPath(name);
  if (state_->path.isEmpty()) return;
  // Of two that start together, only one may find the socket dead.
  QFile turn(state_->path + QStringLiteral(".lock"));
  if (turn.open(QFile::WriteOnly)) flock(turn.handle(), LOCK_EX);
  state_->to_first_instance.connectToServer(state_->path);
  if (!state_->to_first_instance.waitForConnected(kPatienceMilliseconds)) state_->Listen();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(std::u16string_view path) {
  QLocalSocket& socket = state_->to_first_instance;
  if (socket.state() != QLocalSocket::ConnectedState) return false;
  Send(socket, Request::BringToFront, {});
  if (!path.empty()) Send(socket, Request::OpenFile, FullPath(path) + u'\0');
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(kPatienceMilliseconds)) return false;
  }
  return true;
}

}  // namespace qalt::platform
