// Moving files over FTP and HTTP. Every call blocks, and uses no proxy. It gives up when connecting
// takes 30 seconds, or when nothing has moved for 60.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qalt::platform {

// No text here, nor any file name, can change the scheme or add a command: one that tries fails.
struct Server {
  std::u16string address;  // "host" or "host:port".
  std::u16string login;    // Empty for none, which to FTP is anonymous.
  std::u16string password;
};

enum class TransferResult {
  Complete,
  NoConnection,  // The server cannot be reached, or an FTP server refuses the login.
  Refused,       // The remote file cannot be opened.
  BrokenOff,     // By the network or by the caller, after the data had begun to move.
};

// Takes the next bytes of a download. False breaks it off.
using ByteSink = std::function<bool(std::span<const uint8_t>)>;
// Fills the buffer with the next bytes of an upload and tells how many: 0 at the end, and nothing
// to break it off.
using ByteSource = std::function<std::optional<size_t>(std::span<uint8_t>)>;

class TransferSession;

// Passive and binary. In a remote name either kind of slash separates folders.
class FtpConnection {
 public:
  explicit FtpConnection(const Server& server);
  ~FtpConnection();

  // Logs in. The transfers that follow share the connection.
  [[nodiscard]] bool Connect();
  TransferResult Download(std::u16string_view name, const ByteSink& sink);
  TransferResult Upload(std::u16string_view name, const ByteSource& source);

 private:
  std::unique_ptr<TransferSession> session_;
};

// Follows redirects to HTTP and HTTPS only, and gives the login to no other server. A status of 400
// or above is Refused, and its page never reaches the sink. `on_connected` is called once a server
// has been reached.
TransferResult HttpGet(const Server& server, std::u16string_view object,
                       const std::function<void()>& on_connected, const ByteSink& sink);

}  // namespace qalt::platform
