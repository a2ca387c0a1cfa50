/*
 * Checks that paths are joined with one separator and one dot, whether or not the parts bring
 * their own, and taken apart again.
 */
#include "model/foundation/paths.h"

#include <gtest/gtest.h>

namespace qalt {
namespace {

TEST(PathsTest, JoinsAndSplits) {
  EXPECT_EQ(BuildPath(u"\\Docs", u"Book", u"qx"), u"\\Docs\\Book.qx");
  EXPECT_EQ(BuildPath(u"\\Docs\\", u"Book", u".qx"), u"\\Docs\\Book.qx");
  EXPECT_EQ(BuildPath(u"", u"Book"), u"Book");
  EXPECT_EQ(GetParentFolder(u"\\A\\B\\"), u"\\A\\");
  EXPECT_EQ(GetParentFolder(u"Book.qx"), u"\\");
  EXPECT_EQ(GetParentFolder(u"\\"), u"\\");
  EXPECT_EQ(GetPathFileName(u"\\A\\Book.qx"), u"Book.qx");
  EXPECT_EQ(GetPathExtension(u"\\A\\Book.old.qx"), u".qx");
  // The dot belongs to a folder, so the extension is sought after the last separator only.
  EXPECT_EQ(GetPathExtension(u"\\A.csv\\Book"), u"");
  EXPECT_EQ(GetPathFileName(u"/tmp/a.b/Book.qx"), u"Book.qx");
  EXPECT_EQ(GetPathExtension(u"/tmp/a.b/Book"), u"");
}

}  // namespace
}  // namespace qalt
