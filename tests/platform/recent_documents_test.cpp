/*
 * Checks the XBEL list of recently used files that AddToRecentDocuments keeps in the data folder
 * beside the sandbox's documents. The tests add files, read the list back as raw text and compare
 * it, either through the expression in Bookmarks or whole, with the times replaced where they
 * vary. They cover a list that does not exist yet, one written by another program and one that
 * cannot be parsed.
 */
#include "platform/recent_documents.h"

#include <regex>

#include <gmock/gmock.h>

#include "support/sandbox.h"

namespace qalt::platform {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kList = "../Data/recently-used.xbel";

// The bookmark's start tag and the type that it gives, for each time that the file is named.
std::vector<std::string> Bookmarks(const std::string& list, const std::string& file) {
  // The name goes into the expression as it stands, so it must be escaped as in the list; its dots
  // match any character.
  const std::regex bookmark(
      "<bookmark href=\"file://[^\"]*/" + file +
      "\"[^>]*>\\s*<info>\\s*<metadata[^>]*>\\s*<mime:mime-type type=\"([^\"]*)\"");
  std::vector<std::string> types;
  for (auto at = std::sregex_iterator(list.begin(), list.end(), bookmark);
       at != std::sregex_iterator(); ++at) {
    types.push_back((*at)[1]);
  }
  return types;
}

TEST(RecentDocumentsTest, ListsEachFileOnceWithItsTypeUnderTheNameThatItHas) {
  const Sandbox sandbox;
  // Each name and its form in the list. In the first, a blank becomes %20, the percent sign
  // becomes %25, so %2 turns into %252, and the ampersand is written as an XML entity. The byte E9
  // is not valid UTF-8 there and is escaped as it is.
  const std::pair<std::string, std::string> files[] = {
      {"a & %2.qx", "a%20&amp;%20%252.qx"}, {"b.xls", "b.xls"},     {"c.csv", "c.csv"},
      {"lat\xe9in.qx", "lat%E9in.qx"},      {"Case.qx", "Case.qx"}, {"case.qx", "case.qx"},
  };
  for (const auto& [name, address] : files) AddToRecentDocuments(sandbox.Path(name));
  AddToRecentDocuments(sandbox.Path("b.xls"));

  const std::string list = sandbox.Read(kList);
  const std::string types[] = {"application/x-qalt", "application/vnd.ms-excel",
                               "text/csv",           "application/x-qalt",
                               "application/x-qalt", "application/x-qalt"};
  for (size_t index = 0; index < std::size(files); ++index) {
    EXPECT_THAT(Bookmarks(list, files[index].second), testing::ElementsAre(types[index]))
        << files[index].first;
  }
}

TEST(RecentDocumentsTest, AFileUsedAgainIsVisitedAgainAndTheRestStays) {
  const Sandbox sandbox;
  // As another program would write it, with text that is not ASCII before the entries.
  const auto list = [&](const std::string& visited, const std::string& count,
                        const std::string& other_visited) {
    // visited comes with its quotes, so that the input can have single ones and the expected
    // output double ones; substr takes them off for modified.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="file:///elsewhere/%C3%A9.txt" visited="1999"><title>é 😀</title></bookmark>
  <bookmark href="file://)" +
           sandbox.HostPath("a.qx") + R"(" added="1999" visited=)" + visited + R"(>
    <info><metadata owner="http://freedesktop.org"><bookmark:applications>
      <bookmark:application name="Other" exec="other" modified="1999" count="5"/>
      <bookmark:application name="Qalt" exec="qalt" modified=")" +
           visited.substr(1, visited.size() - 2) + R"(" count=")" + count + R"("/>
    </bookmark:applications></metadata></info>
  </bookmark>
  <bookmark href="file://)" +
           sandbox.HostPath("b.qx") + R"(" added="1999")" + other_visited + R"(/>
</xbel>
)";
  };
  std::filesystem::create_directory(sandbox.root() + "/Data");
  // The count goes from 9 to 10 and b.qx gets a visited attribute that it lacked, so entries have
  // to grow in place.
  sandbox.Write(kList, list("'1999'", "9", ""));

  AddToRecentDocuments(sandbox.Path("a.qx"));
  AddToRecentDocuments(sandbox.Path("b.qx"));
  const std::string written =
      std::regex_replace(sandbox.Read(kList), std::regex("\\d{4}-\\d\\d-\\d\\dT[\\d:.]+Z"), "now");
  EXPECT_EQ(written, list("\"now\"", "10", " visited=\"now\""));
}

TEST(RecentDocumentsTest, LeavesADamagedListAlone) {
  const Sandbox sandbox;
  std::filesystem::create_directory(sandbox.root() + "/Data");
  sandbox.Write(kList, "<xbel><bookmark></xbel>");
  AddToRecentDocuments(sandbox.Path("c.qx"));
  EXPECT_EQ(sandbox.Read(kList), "<xbel><bookmark></xbel>");
}

}  // namespace
}  // namespace qalt::platform
