// The three transfers, against real servers on loopback ports.
#include <cstdio>
#include <filesystem>

#include <gmock/gmock.h>

#include "tasks/task_test.h"

namespace qalt {
namespace {

using testing::Contains;
using testing::ElementsAre;

// What the user sees of a command: its result, and then the error that it leaves.
const std::string kSuccess = "true";
std::string Failure(Error error = Error::None) {
  return error == Error::None ? "false" : "false|" + Narrow(ErrorStatus::LoadMessage(error));
}

// The servers' files are in "\My Documents\remote". A task calls the servers ftp, http and other,
// the login user and password, and the documents folder here.
class TransferTest : public TaskTest {
 protected:
  void SetUp() override {
    outside.reset();
    std::filesystem::create_directories(sandbox.HostPath("remote/sub"));
    for (int i = 0; i < 10000; ++i) data += static_cast<char>(i * 7);
    sandbox.Write("remote/data", data);
    sandbox.Write("remote/dropped", data);
    sandbox.Write("remote/empty", "");
    sandbox.Write("remote/sub/a b#é;type=a", "odd");
    sandbox.Write("local", "old");

    const std::string command =
        "exec /usr/bin/python3 '" QALT_LOOPBACK_SERVERS "' '" + sandbox.HostPath("remote") + "'";
    servers_ = popen(command.c_str(), "r");
    for (const std::string name : {"ftp", "http", "other"}) {
      int port = 0;
      ASSERT_EQ(std::fscanf(servers_, "%d", &port), 1);
      variables_ += name + " = \"127.0.0.1:" + std::to_string(port) + "\" ";
    }
    platform::automation::SetTitleObserver(
        [this](std::u16string_view title) { titles.push_back(Narrow(title)); });
  }

  void TearDown() override {
    platform::automation::SetTitleObserver({});
    pclose(servers_);
  }

  std::string Try(const std::string& call) {
    titles.clear();
    return Run(variables_ + "MsgBox(" + call + ")");
  }

  void ExpectLocalFileUntouched() {
    EXPECT_EQ(sandbox.Read("local"), "old");
    EXPECT_THAT(sandbox.Names(), ElementsAre("local", "remote"));
  }

  std::string data;
  std::vector<std::string> titles;

 private:
  FILE* servers_ = nullptr;
  std::string variables_ = R"(user = "user" password = "p@ss:word" here = "\My Documents\"
                              local = here & "local" crlf = Char(13) & Char(10) )";
};

TEST_F(TransferTest, DownloadsReplaceTheFileAndShowTheirProgress) {
  const std::pair<std::string, std::string> kCases[] = {
      {R"(FTPDownload(local, ftp, "data", user, password))", "FTP"},
      {R"(HTTPDownload(local, http, "data"))", "HTTP"},
  };
  for (const auto& [call, protocol] : kCases) {
    sandbox.Write("local", "old");
    EXPECT_EQ(Try(call), kSuccess);
    EXPECT_EQ(sandbox.Read("local"), data);
    ASSERT_GE(titles.size(), 5U);
    EXPECT_THAT(titles[0], testing::StartsWith("Connecting 127.0.0.1:"));
    EXPECT_EQ(titles[1], "Opening data");
    EXPECT_EQ(titles[2], protocol + ": 0 KB (\\My Documents\\local)");
    EXPECT_EQ(titles.end()[-2], protocol + ": 9 KB (\\My Documents\\local)");
    EXPECT_EQ(titles.back(), "Qalt");
  }
}

TEST_F(TransferTest, DownloadsTakeOddNamesLoginsAndRedirects) {
  const std::pair<std::string, std::string> kCases[] = {
      {R"(FTPDownload(local, ftp, "/sub\a b#é;type=a", "guest"))", "odd"},
      {R"(FTPDownload(local, ftp, "empty", "guest"))", ""},
      {R"(HTTPDownload(local, http, "/sub/a b%23é;type=a?x=1"))", "odd"},
      {R"(HTTPDownload(local, http, "private", user, password))", "private"},
      {R"(HTTPDownload(local, http, "moved?/private", user, password))", "private"},
      {R"(HTTPDownload(local, http, "moved?http://" & other & "/empty"))", ""},
  };
  for (const auto& [call, contents] : kCases) {
    sandbox.Write("local", "old");
    EXPECT_EQ(Try(call), kSuccess) << call;
    EXPECT_EQ(sandbox.Read("local"), contents) << call;
  }
}

TEST_F(TransferTest, AFailedDownloadLeavesTheOldFile) {
  const std::pair<std::string, Error> kCases[] = {
      {R"(FTPDownload(local, "127.0.0.1:1", "data", "guest"))", Error::FtpConnection},
      {R"(FTPDownload(local, ftp, "data", user, "wrong"))", Error::FtpConnection},
      {R"(FTPDownload(local, ftp, "missing", "guest"))", Error::FileOpen},
      {R"(FTPDownload(local, ftp, "sub/", "guest"))", Error::FileOpen},
      {R"(FTPDownload(local, ftp, "dropped", "guest"))", Error::None},
      {R"(FTPDownload(here & "no\folder", ftp, "data", "guest"))", Error::FileCreate},
      {R"(HTTPDownload(local, "127.0.0.1:1", "data"))", Error::HttpConnection},
      {R"(HTTPDownload(local, http, "private", user, "wrong"))", Error::FileOpen},
      {R"(HTTPDownload(local, http, "missing"))", Error::FileOpen},
      {R"(HTTPDownload(local, http, "busy"))", Error::FileOpen},
      {R"(HTTPDownload(local, http, "dropped"))", Error::None},
      // These try to add a command, to change the scheme or to carry the login elsewhere.
      {R"(FTPDownload(local, ftp, "data" & crlf & "DELE data", user, password))", Error::FileOpen},
      {R"(FTPDownload(local, ftp, "data", user, password & crlf & "DELE data"))",
       Error::FtpConnection},
      {R"(FTPDownload(local, "user:p%40ss:word@" & ftp, "data", ""))", Error::FtpConnection},
      {R"(HTTPDownload(local, http, "data HTTP/1.0" & crlf & "X:"))", Error::FileOpen},
      {R"(HTTPDownload(local, http & "/data?", "missing"))", Error::HttpConnection},
      {R"(HTTPDownload(local, http, "moved?file:///etc/passwd"))", Error::FileOpen},
      {R"(HTTPDownload(local, http, "moved?ftp://guest@" & ftp & "/data"))", Error::FileOpen},
      {R"(HTTPDownload(local, http, "moved?http://" & other & "/private", user, password))",
       Error::FileOpen},
  };
  for (const auto& [call, error] : kCases) {
    SCOPED_TRACE(call);
    EXPECT_EQ(Try(call), Failure(error));
    ExpectLocalFileUntouched();
    EXPECT_THAT(titles, testing::Not(Contains(testing::HasSubstr("ss:word"))));
  }
  EXPECT_EQ(sandbox.Read("remote/data"), data);

  const platform::ScopedFileFault fault(platform::FileStep::Write, platform::FileError::Failed, 99);
  EXPECT_EQ(Try(R"(HTTPDownload(local, http, "data"))"), Failure(Error::FileWrite));
  ExpectLocalFileUntouched();
}

TEST_F(TransferTest, ARangeNamesFilesThatStayUnderThePrefix) {
  TestDocument::PutRows("A1", {{"data", "missing"}, {"", "sub/a b#é;type=a"}, {"empty"}});
  EXPECT_EQ(Try(R"(FTPDownload(here & "got-", ftp, A1:A9, "guest"))"), kSuccess);
  EXPECT_EQ(sandbox.Read("got-data"), data);
  EXPECT_EQ(Try(R"(FTPDownload(here, ftp, A3:B3, "guest"))"), kSuccess);
  EXPECT_EQ(Try(R"(FTPDownload(here, ftp, C1:C9, "guest"))"), kSuccess);
  EXPECT_EQ(Try(R"(FTPDownload(here, ftp, B1:B2, "guest"))"), Failure(Error::FileOpen));
  EXPECT_EQ(Try(R"(FTPDownload(here, ftp, 5, "guest"))"), "!!Ref");

  // Each of these names a file that the server would send.
  const std::pair<std::string, std::string> kEscapes[] = {
      {R"(here & "remote\")", "../data"},
      {R"(here & "remote\")", "sub\\..\\..\\data"},
      {R"(here & "remote\.")", "./data"},
      {R"("")", "/data"},
  };
  for (const auto& [prefix, name] : kEscapes) {
    TestDocument::Put("C1", name);
    EXPECT_EQ(Try("FTPDownload(" + prefix + R"(, ftp, C1, "guest"))"), Failure(Error::FileCreate));
  }
  EXPECT_THAT(sandbox.Names(), ElementsAre("empty", "got-data", "got-empty", "local", "remote"));
}

TEST_F(TransferTest, AnUploadTouchesTheServerOnlyWithAFileToSend) {
  sandbox.Write("large", std::string(size_t{32} << 20, 'x'));  // More than the sockets buffer.
  const std::pair<std::string, std::string> kCases[] = {
      {R"(here & "remote\data", ftp, "sub/copy", user, password)", kSuccess},
      {R"(here & "missing", ftp, "data", user, password)", Failure(Error::FileOpen)},
      {R"(local, ftp, "data", user, "wrong")", Failure(Error::FtpConnection)},
      {R"(local, ftp, "data", "guest", "")", Failure(Error::FileCreate)},
      {R"(here & "large", ftp, "dropped", user, password)", Failure()},
  };
  for (const auto& [arguments, outcome] : kCases) {
    EXPECT_EQ(Try("FTPUpload(" + arguments + ")"), outcome) << arguments;
  }
  EXPECT_EQ(sandbox.Read("remote/sub/copy"), data);
  EXPECT_EQ(sandbox.Read("remote/data"), data);
}

}  // namespace
}  // namespace qalt
