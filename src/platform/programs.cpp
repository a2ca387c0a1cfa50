#include "platform/programs.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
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

// An opener is given a second to say that it found nothing to show a page with. One that shows the
// page in the foreground is taken to have started when it runs longer.
constexpr timespec kVerdictPollPeriod = {.tv_sec = 0, .tv_nsec = 20'000'000};
constexpr int kVerdictPolls = 50;

// False when the program ends with a failure within the verdict time. Makes only calls that are
// safe in a child forked from a process with threads.
bool AwaitVerdict(pid_t program) {
  for (int poll = 0; poll < kVerdictPolls; ++poll) {
    int status = 0;
    const pid_t ended = waitpid(program, &status, WNOHANG);
    if (ended == program) return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    if (ended < 0 && errno != EINTR) return false;
    nanosleep(&kVerdictPollPeriod, nullptr);
  }
  return true;
}

// The program's parent is a go-between that ends soon, so that the system reaps the program. With
// `await_verdict` it first waits for a program that reports at once whether it could do its job.
bool SpawnDetached(char* const* words, bool await_verdict) {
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
    const bool started = error == 0 && (!await_verdict || AwaitVerdict(program));
    _exit(started ? EXIT_SUCCESS : EXIT_FAILURE);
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

bool Start(std::u16string_view program, const std::vector<std::string>& arguments,
           bool await_verdict) {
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
  return SpawnDetached(pointers.data(), await_verdict);
}

}  // namespace

bool StartProgram(std::u16string_view program, const std::vector<std::string>& arguments) {
  return Start(program, arguments, false);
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
  // The desktop's opener ends at once with a failure when it knows no way to show a page.
  return address && Start(FindWebBrowserPath(), {*address}, true);
}

void RequestVoiceCall(std::u16string_view number) {
  const QByteArray digits = QByteArray::fromStdString(ToUtf8(number)).replace(" ", "");
  if (digits.isEmpty()) return;
  // The desktop's opener hands a telephone address to whatever places calls.
  StartProgram(FromUtf8(kOpener), {"tel:" + digits.toPercentEncoding("+*()").toStdString()});
}

}  // namespace qalt::platform
