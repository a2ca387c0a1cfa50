/*
 * Checks how programs, the browser and telephone calls are started. StartProgram runs real
 * programs and scripts from a sandbox. Where a FakeOutsideWorld lives, the test reads the requests
 * as text from TakeRequests, which hands over what has come since the last call. The last browser
 * test uses real programs instead: SearchPath supplies an xdg-open whose exit status the test
 * chooses.
 */
#include "platform/programs.h"

#include <cerrno>
#include <fstream>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/fake_outside_world.h"
#include "support/sandbox.h"
#include "support/search_path.h"

namespace qalt::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Programs, GetTheirArgumentsUntouchedAndLeaveNoChild) {
  const Sandbox sandbox;
  const std::string pipe = sandbox.HostPath("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  const std::u16string script =
      sandbox.Write("my script", "#!/bin/sh\nprintf '[%s]' \"$@\" >" + pipe);
  chmod(HostPath(script).c_str(), S_IRWXU);

  // The script waits for a reader of the pipe, so this would hang if it waited for the script.
  ASSERT_TRUE(StartProgram(script, {"a b", "$HOME;*", ""}));
  std::string arguments;
  std::getline(std::ifstream(pipe), arguments);
  EXPECT_EQ(arguments, "[a b][$HOME;*][]");
  // With ECHILD there is no child at all, not even an ended one that waits to be collected.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(Programs, StartOnlyWhatTheSystemCanRunWithoutAShell) {
  const Sandbox sandbox;
  // Executable, but without a #! line. The system refuses such a file, while a shell would run it
  // as a script.
  const std::u16string commands = sandbox.Write("commands", "true\n");
  chmod(HostPath(commands).c_str(), S_IRWXU);

  EXPECT_TRUE(StartProgram(u"true", {}));
  EXPECT_FALSE(StartProgram(commands, {}));
  EXPECT_FALSE(StartProgram(u"true; true", {}));
  EXPECT_FALSE(StartProgram(sandbox.Path("missing"), {}));
  EXPECT_FALSE(StartProgram(u"", {}));
  // Six units, so the zero is part of the name. Cut off at the zero, it would be true and would
  // start.
  EXPECT_FALSE(StartProgram(std::u16string(u"true\0x", 6), {}));
}

TEST(Programs, CommandLineSplitsAtBlanksAndTranslatesPathsThatExist) {
  const Sandbox sandbox;
  const std::u16string file = sandbox.Write("a b.txt", "");
  const std::string host = sandbox.HostPath("a b.txt");

  EXPECT_THAT(SplitCommandLine(u"  "), IsEmpty());
  EXPECT_THAT(SplitCommandLine(uR"( -n  "a b"c "" \d+ "open)"),
              ElementsAre("-n", "a bc", "", "\\d+", "open"));
  // An existing path is taken whole although it has two blanks; split there, it would give three
  // pieces.
  EXPECT_THAT(SplitCommandLine(file), ElementsAre(host));
  EXPECT_THAT(SplitCommandLine(u"-r \"" + file + u"\""), ElementsAre("-r", host));
}

TEST(Programs, OnlyAWebPageReachesTheBrowser) {
  const Sandbox sandbox;
  sandbox.Write("page.HTML", "");
  sandbox.Write("a.txt", "");
  FakeOutsideWorld world;
  for (const std::u16string_view page :
       {u"file:///etc/passwd", u"/etc/passwd", u"mailto:me@example.com", u"javascript:alert(1)",
        u"\\My Documents\\a.txt", u"\\My Documents\\missing.html", u"ftp://example.com/"}) {
    EXPECT_FALSE(OpenInBrowser(page)) << page.size();
  }
  EXPECT_THAT(world.TakeRequests(), IsEmpty());
  EXPECT_TRUE(OpenInBrowser(u"\\My Documents\\page.HTML"));
  EXPECT_TRUE(OpenInBrowser(u"HTTPS://example.com/"));
  EXPECT_THAT(world.TakeRequests(),
              ElementsAre("start xdg-open [" + sandbox.HostPath("page.HTML") + "]",
                          "start xdg-open [HTTPS://example.com/]"));
}

TEST(Programs, APageIsNeverAnOption) {
  const Sandbox sandbox;
  sandbox.Write("a.htm", "");
  FakeOutsideWorld world;
  const std::pair<std::u16string, std::string> kPages[] = {
      {u"https://example.com/a b", "https://example.com/a b"},
      {u"example.com/x", "http://example.com/x"},
      {u"example.com:8080", "http://example.com:8080"},
      {u"localhost:8080", "http://localhost:8080"},
      {u"--help", "http://--help"},
      {u"-x:y", "http://-x:y"},
      {u"", "about:blank"},
      {u"\\My Documents\\a.htm", sandbox.HostPath("a.htm")},
  };
  for (const auto& [page, address] : kPages) {
    EXPECT_TRUE(OpenInBrowser(page));
    EXPECT_THAT(world.TakeRequests(), ElementsAre("start xdg-open [" + address + "]"));
  }
}

TEST(Programs, TheBrowserFailsWhenTheOpenerFindsNoWayToShowThePage) {
  const Sandbox sandbox;
  const std::u16string page = sandbox.Write("a.htm", "");
  const std::string pipe = sandbox.HostPath("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  const SearchPath programs(sandbox.root());
  EXPECT_FALSE(OpenInBrowser(page));

  programs.Add("xdg-open", "exit 3");
  EXPECT_FALSE(OpenInBrowser(page));
  programs.Add("xdg-open", "exit 0");
  EXPECT_TRUE(OpenInBrowser(page));
  // A browser in the foreground has shown the page when it runs on.
  programs.Add("xdg-open", "read line <'" + pipe + "'; exit 4");
  // The script blocks on the pipe until a writer comes, so it is still running when the call
  // returns, and its exit status 4 comes too late to count.
  EXPECT_TRUE(OpenInBrowser(page));
  std::ofstream(pipe) << "end\n";
}

TEST(Programs, ACallIsATelephoneAddress) {
  FakeOutsideWorld world;
  // The blank is dropped; #, ; and = are escaped, since a bare ; would begin a parameter of the
  // tel address and # a fragment.
  RequestVoiceCall(u"+1 (555) 01-00*2#;x=y");
  RequestVoiceCall(u" ");
  EXPECT_THAT(world.TakeRequests(), ElementsAre("start xdg-open [tel:+1(555)01-00*2%23%3Bx%3Dy]"));
}

}  // namespace
}  // namespace qalt::platform
