#include "platform/programs.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/characters.h"
#include "platform/fake_outside_world.h"
#include "platform/host_path.h"

namespace qalt::platform {
namespace {

// The web browser that the system has registered, where it keeps one by that name; otherwise the
// desktop's opener, which is only ever handed a web address or a page.
constexpr char kRegisteredBrowser[] = "x-www-browser";
constexpr char kOpener[] = "xdg-open";

// The program's parent is a go-between that ends at once, so that the system reaps the program.
bool SpawnDetached(char* const* words) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

  sigset_t all_signals;
  sigfillset(&all_signals);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

  const pid_t go_between = fork();
  if (go_between == 0) {
    pid_t program = 0;
    const int error = posix_spawnp(&program, words[0], &files, &attributes, words, environ);
    _exit(error == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (go_between < 0) return false;

  int status = 0;
  while (waitpid(go_between, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

bool Exists(std::u16string_view path) { return access(HostPath(path).c_str(), F_OK) == 0; }

bool IsExistingFullPath(std::u16string_view word) {
  return word.starts_with(kPathSeparator) && Exists(word);
}

// "mailto:a@b.org" has one, while "example.com:8080" and "localhost:8080" have a port.
bool HasScheme(std::u16string_view address) {
  const std::u16string_view scheme = address.substr(0, address.find(u':'));
  const auto belongs = [](char16_t c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == u'+' || c == u'-';
  };
  return scheme.size() < address.size() && IsAsciiLetter(address.front()) &&
         std::ranges::all_of(scheme, belongs) && !EqualsNoCase(scheme, u"localhost");
}

bool HasWebPageExtension(std::u16string_view path) {
  const std::u16string_view extension = path.substr(std::min(path.rfind(u'.'), path.size()));
  return EqualsNoCase(extension, u".htm") || EqualsNoCase(extension, u".html");
}

// What the browser is handed: a web address, or the host's path of a local page, which begins
// with a letter or a slash, so that it is never taken for an option. Nothing for anything else,
// which would let the text choose another program.
std::optional<std::string> AddressOfPage(std::u16string_view page) {
  if (page.empty()) return "about:blank";
  if (HasScheme(page)) {
    const std::u16string_view scheme = page.substr(0, page.find(u':'));
    if (!EqualsNoCase(scheme, u"http") && !EqualsNoCase(scheme, u"https")) return std::nullopt;
    return ToUtf8(page);
  }
  if (page.starts_with(kPathSeparator) || page.starts_with(u'/') || Exists(page)) {
    if (!HasWebPageExtension(page) || !Exists(page)) return std::nullopt;
    std::string path = HostPath(page);
    if (!path.starts_with('/')) path.insert(0, "./");
    return path;
  }
  return "http://" + ToUtf8(page);
}

bool OpenAddress(const std::string& address) {
  return StartProgram(FindWebBrowserPath(), {address});
}

}  // namespace

bool StartProgram(std::u16string_view program, const std::vector<std::string>& arguments) {
  const bool has_folder = program.find_first_of(u"\\/") != program.npos;
  std::vector<std::string> words = {has_folder ? HostPath(program) : ToUtf8(program)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const auto holds_nul = [](const std::string& word) { return word.find('\0') != word.npos; };
  if (words.front().empty() || std::ranges::any_of(words, holds_nul)) return false;

  std::string request = "start " + words.front();
  for (const std::string& argument : arguments) request += " [" + argument + "]";
  if (FakeOutsideWorld::Intercept(request)) return true;

  std::vector<char*> pointers(words.size() + 1);
  std::ranges::transform(words, pointers.begin(), [](std::string& word) { return word.data(); });
  return SpawnDetached(pointers.data());
}

std::vector<std::string> SplitCommandLine(std::u16string_view line) {
  if (IsExistingFullPath(line)) return {HostPath(line)};

  std::vector<std::string> words;
  for (size_t at = 0; at < line.size(); ++at) {
    if (IsSpace(line[at])) continue;
    std::u16string word;
    for (bool quoted = false; at < line.size() && (quoted || !IsSpace(line[at])); ++at) {
      if (line[at] == u'"') {
        quoted = !quoted;
      } else {
        word += line[at];
      }
    }
    words.push_back(IsExistingFullPath(word) ? HostPath(word) : ToUtf8(word));
  }
  return words;
}

std::u16string FindWebBrowserPath() {
  if (FakeOutsideWorld::IsOn()) return FromUtf8(kOpener);
  for (const char* program : {kRegisteredBrowser, kOpener}) {
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty()) return PathFromHost(QFile::encodeName(found).toStdString());
  }
  return {};
}

bool OpenInBrowser(std::u16string_view page) {
  const std::optional<std::string> address = AddressOfPage(page);
  return address && OpenAddress(*address);
}

void RequestVoiceCall(std::u16string_view number) {
  const QByteArray digits = QByteArray::fromStdString(ToUtf8(number)).replace(" ", "");
  if (digits.isEmpty()) return;
  // The desktop's opener hands a telephone address to whatever places calls.
  StartProgram(FromUtf8(kOpener), {"tel:" + digits.toPercentEncoding("+*()").toStdString()});
}

}  // namespace qalt::platform
