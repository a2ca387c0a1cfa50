// The help file that the build makes.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "engine/function_table.h"
#include "model/foundation/paths.h"
#include "platform/host_path.h"
#include "support/workbook_test.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

class ManualTest : public WorkbookTest {
 protected:
  ManualTest() {
    std::ifstream file(platform::HostPath(platform::ProgramDataPath(kManualFileName)));
    help.assign(std::istreambuf_iterator<char>(file), {});
  }

  // The plain text from after each `start` to the next `end`.
  std::vector<std::string> Passages(const std::string& start, const std::string& end) const {
    std::vector<std::string> passages;
    for (size_t at = 0; (at = help.find(start, at)) != help.npos;) {
      at += start.size();
      std::string& text = passages.emplace_back(help.substr(at, help.find(end, at) - at));
      for (const auto& [entity, sign] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        while (text.find(entity) != text.npos) {
          text.replace(text.find(entity), std::string_view(entity).size(), sign);
        }
      }
    }
    EXPECT_FALSE(passages.empty()) << start;
    return passages;
  }

  std::string help;
};

TEST_F(ManualTest, ListsEveryFunction) {
  for (int index = 0; index < kFunctionTableSize; ++index) {
    const std::string name = Narrow(GetFunctionEntry(index).name);
    EXPECT_TRUE(name.empty() || help.find("<dt>" + name + "<span>(") != help.npos) << name;
  }
}

TEST_F(ManualTest, EveryLinkLeadsSomewhere) {
  for (const std::string& anchor : Passages("href=\"#", "\"")) {
    EXPECT_NE(help.find("id=\"" + anchor + '"'), help.npos) << anchor;
  }
}

TEST_F(ManualTest, EveryExampleCompiles) {
  for (const std::string& task : Passages("<pre class=\"task\">", "</pre>")) {
    CheckTaskSyntax(Wide(task));
    EXPECT_EQ(ErrorStatus::Clear(), Error::None) << task;
  }
  for (const std::string& formula : Passages("<code>=", "</code>")) {
    if (formula.empty() || formula.starts_with(' ')) continue;  // The sign itself.
    Put("Z1", "=" + formula);
    EXPECT_EQ(ErrorStatus::Clear(), Error::None) << formula;
  }
}

}  // namespace
}  // namespace qalt
