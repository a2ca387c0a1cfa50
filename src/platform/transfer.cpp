/*
 * Logs in, downloads and uploads through one curl handle per session. FtpConnection and HttpGet
 * turn a name into an escaped path and hand a Request to TransferSession::Perform, which checks
 * the server's fields, opens the handle at first use and blocks in curl_easy_perform. Meanwhile
 * curl calls back into the session, and the callbacks move failure_ on from NoConnection to
 * Refused to BrokenOff, so a failed transfer is reported by how far it got.
 */
#include "platform/transfer.h"

#include <QByteArray>
#include <algorithm>

#include <curl/curl.h>

#include "platform/characters.h"
#include "platform/fake_outside_world.h"

namespace qalt::platform {
namespace {

constexpr long kConnectSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 20;
constexpr long kFirstHttpErrorStatus = 400;

// Both protocols end a command at a line break.
bool HasControlCharacter(std::u16string_view text) {
  return std::ranges::any_of(text, [](char16_t c) { return c < u' '; });
}

// Whether it holds none of the signs that begin another part of a URL.
bool IsHostAndPort(std::u16string_view address) {
  // Leaves out "/", "@", "?" and "#", while the brackets and colons let an IPv6 address such as
  // "[::1]:21" through.
  const auto belongs = [](char16_t c) {
    return IsLetterOrDigit(c) ||
           std::u16string_view(u".-_:[]").find(c) != std::u16string_view::npos;
  };
  return !address.empty() && std::ranges::all_of(address, belongs);
}

bool IsWellFormed(const Server& server) {
  return IsHostAndPort(server.address) && !HasControlCharacter(server.login) &&
         !HasControlCharacter(server.password);
}

// Escapes all but letters, digits, "-._~" and the signs to keep.
std::string EscapeForUrl(std::u16string_view text, std::string_view keep = {}) {
  QByteArray escaped;
  // Goes by UTF-8 byte, so "é" becomes "%C3%A9".
  for (const char byte : ToUtf8(text)) {
    const QByteArray plain(1, byte);
    escaped += keep.find(byte) == keep.npos ? plain.toPercentEncoding() : plain;
  }
  return escaped.toStdString();
}

// Nothing for a name that could not be a file's: with a slash at its end it would list a folder.
std::optional<std::string> FtpPathOf(std::u16string_view name) {
  std::u16string path(name);
  // Turned first, so that "folder\" is caught by the test for a slash at the end as well.
  std::ranges::replace(path, u'\\', u'/');
  if (path.empty() || path.ends_with(u'/') || HasControlCharacter(path)) return std::nullopt;
  // Slashes are escaped too, so "a\b" becomes "a%2Fb", a single piece of the URL that curl decodes
  // back into the whole name.
  return EscapeForUrl(path);
}

}  // namespace

// The requests to one server, over a connection that stays open between them.
class TransferSession {
 public:
  struct Request {
    std::string path;  // Escaped, and without its leading slash.
    // With neither of these two, the request only logs in.
    const ByteSink* sink = nullptr;
    const ByteSource* source = nullptr;
    std::function<void()> on_connected;
  };

  TransferSession(std::string_view scheme, Server server)
      : scheme_(scheme), server_(std::move(server)) {}
  ~TransferSession() {
    if (handle_) curl_easy_cleanup(handle_);
  }
  // curl holds `this` for its callbacks, so the session must stay where it was made.
  TransferSession(const TransferSession&) = delete;
  TransferSession& operator=(const TransferSession&) = delete;

  TransferResult Perform(Request request) {
    if (!IsWellFormed(server_)) return TransferResult::NoConnection;
    const std::string url = scheme_ + "://" + ToUtf8(server_.address) + "/" + request.path;
    if (FakeOutsideWorld::Intercept("connect " + url) || !Open()) {
      return TransferResult::NoConnection;
    }

    request_ = std::move(request);
    // Set anew for each request, or a reused session would report how far the one before it got.
    failure_ = TransferResult::NoConnection;
    Set(CURLOPT_URL, url.c_str());
    // The handle keeps its options between requests, so both are set each time, on or off.
    Set(CURLOPT_UPLOAD, long{request_.source != nullptr});
    Set(CURLOPT_NOBODY, long{!request_.source && !request_.sink});
    // An empty file brings no call to OnReceived and is still Complete.
    if (curl_easy_perform(handle_) != CURLE_OK) return failure_;
    return HasHttpErrorStatus() ? TransferResult::Refused : TransferResult::Complete;
  }

 private:
  template <typename Value>
  void Set(CURLoption option, Value value) {
    // Takes any type unchecked and reads numbers as long, hence the long{} and the typed callbacks
    // where Set is called.
    curl_easy_setopt(handle_, option, value);
  }

  // Sets up the handle once. Later requests reuse it, which lets them share its connection.
  bool Open() {
    if (handle_) return true;
    handle_ = curl_easy_init();
    if (!handle_) return false;

    Set(CURLOPT_USERAGENT, "Qalt");
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, kStallSeconds);
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    Set(CURLOPT_PATH_AS_IS, 1L);
    // Sends the whole path in the transfer command instead of changing folders first.
    Set(CURLOPT_FTP_FILEMETHOD, long{CURLFTPMETHOD_NOCWD});
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    if (!server_.login.empty()) {
      // curl copies strings, so these temporaries need not last.
      Set(CURLOPT_USERNAME, ToUtf8(server_.login).c_str());
      Set(CURLOPT_PASSWORD, ToUtf8(server_.password).c_str());
    }

    Set(CURLOPT_PREREQFUNCTION, curl_prereq_callback{OnConnected});
    Set(CURLOPT_WRITEFUNCTION, curl_write_callback{OnReceived});
    Set(CURLOPT_READFUNCTION, curl_read_callback{OnReadyToSend});
    for (const CURLoption data : {CURLOPT_PREREQDATA, CURLOPT_WRITEDATA, CURLOPT_READDATA}) {
      Set(data, this);
    }
    return true;
  }

  bool HasHttpErrorStatus() const {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    // The scheme counts because FTP reply codes arrive through the same field.
    return scheme_ == "http" && status >= kFirstHttpErrorStatus;
  }

  // For FTP this comes after the login.
  static int OnConnected(void* session, char* /*remote_address*/, char* /*local_address*/,
                         int /*remote_port*/, int /*local_port*/) {
    auto& self = *static_cast<TransferSession*>(session);
    self.failure_ = TransferResult::Refused;
    if (self.request_.on_connected) self.request_.on_connected();
    return CURL_PREREQFUNC_OK;
  }

  static size_t OnReceived(char* bytes, size_t /*one*/, size_t count, void* session) {
    auto& self = *static_cast<TransferSession*>(session);
    if (!self.request_.sink) return count;
    // Tested before failure_ moves on, so a 404 with a page ends as Refused. One without a page
    // never gets here and is caught in Perform.
    if (self.HasHttpErrorStatus()) return CURL_WRITEFUNC_ERROR;
    self.failure_ = TransferResult::BrokenOff;
    const bool taken = (*self.request_.sink)({reinterpret_cast<const uint8_t*>(bytes), count});
    return taken ? count : CURL_WRITEFUNC_ERROR;
  }

  // Runs only when CURLOPT_UPLOAD is on, which Perform ties to a source, so that pointer is not
  // null here.
  static size_t OnReadyToSend(char* buffer, size_t /*one*/, size_t room, void* session) {
    auto& self = *static_cast<TransferSession*>(session);
    self.failure_ = TransferResult::BrokenOff;
    return (*self.request_.source)({reinterpret_cast<uint8_t*>(buffer), room})
        .value_or(CURL_READFUNC_ABORT);
  }

  std::string scheme_;
  Server server_;
  CURL* handle_ = nullptr;
  Request request_;
  TransferResult failure_ = TransferResult::NoConnection;  // What a failure would mean by now.
};

FtpConnection::FtpConnection(const Server& server)
    : session_(std::make_unique<TransferSession>("ftp", server)) {}

FtpConnection::~FtpConnection() = default;

bool FtpConnection::Connect() { return session_->Perform({}) == TransferResult::Complete; }

TransferResult FtpConnection::Download(std::u16string_view name, const ByteSink& sink) {
  // An unusable name is Refused without contacting the server.
  const std::optional<std::string> path = FtpPathOf(name);
  return path ? session_->Perform({.path = *path, .sink = &sink}) : TransferResult::Refused;
}

TransferResult FtpConnection::Upload(std::u16string_view name, const ByteSource& source) {
  const std::optional<std::string> path = FtpPathOf(name);
  return path ? session_->Perform({.path = *path, .source = &source}) : TransferResult::Refused;
}

TransferResult HttpGet(const Server& server, std::u16string_view object,
                       const std::function<void()>& on_connected, const ByteSink& sink) {
  if (object.starts_with(u'/')) object.remove_prefix(1);
  // An object may come with a query, and with escapes of its own.
  return TransferSession("http", server)
      .Perform({.path = EscapeForUrl(object, "/?#%&=+:;,@!$'()*"),
                .sink = &sink,
                .on_connected = on_connected});
}

}  // namespace qalt::platform
