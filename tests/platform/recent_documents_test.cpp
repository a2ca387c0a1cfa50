#include "platform/recent_documents.h"

#include <gmock/gmock.h>

#include "support/sandbox.h"

namespace qalt::platform {
namespace {

using testing::HasSubstr;

TEST(RecentDocumentsTest, ListsEachFileOnceAndLeavesADamagedListAlone) {
  const Sandbox sandbox;
  const std::string list = "../Data/recently-used.xbel";
  AddToRecentDocuments(sandbox.Path("a & %2.qx"));
  AddToRecentDocuments(sandbox.Path("b.qx"));
  const std::string two = sandbox.Read(list);
  EXPECT_THAT(two, HasSubstr("/a%20&amp;%20%252.qx\""));
  EXPECT_THAT(two, HasSubstr("/b.qx\""));
  AddToRecentDocuments(sandbox.Path("a & %2.qx"));
  EXPECT_EQ(sandbox.Read(list), two);

  sandbox.Write(list, "<xbel><bookmark></xbel>");
  AddToRecentDocuments(sandbox.Path("c.qx"));
  EXPECT_EQ(sandbox.Read(list), "<xbel><bookmark></xbel>");
}

}  // namespace
}  // namespace qalt::platform
