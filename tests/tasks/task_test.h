// The fixture of tests that run tasks in the whole program.
#pragma once

#include <string>

#include <gmock/gmock.h>

#include "support/app_test.h"

namespace qalt {

class TaskTest : public AppTest {
 protected:
  static Workbook& book() { return CurrentWorkbook(); }
  static Sheet& sheet() { return ActiveSheet(); }

  // A source may quote its texts with "`", which needs no escape.
  static std::string Quoted(std::string source) {
    std::ranges::replace(source, '`', '"');
    return source;
  }
  static Step Task(const std::string& source) { return "task " + Quoted(source); }
  static TaskRecord& AddTask(const std::string& name, const std::string& source) {
    return book().tasks[*book().tasks.AddTask(Wide(name), Wide(Quoted(source)))];
  }

  // The texts of the boxes that the task shows, with a "|" between them.
  std::string Run(const std::string& source) {
    Play({Task(source)});
    return Boxes();
  }
  std::string ResultOf(const std::string& expression) { return Run("MsgBox(" + expression + ")"); }

  std::string Boxes() {
    std::string joined;
    for (const std::string& box : TakeBoxes()) joined += "|" + box;
    return joined.erase(0, 1);
  }
};

}  // namespace qalt
