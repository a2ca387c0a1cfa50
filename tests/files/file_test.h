// The fixture of tests that save and open real files.
#pragma once

#include <string>

#include "files/file_types.h"
#include "support/document_snapshot.h"
#include "support/sandbox.h"
#include "support/workbook_test.h"

namespace qalt {

class FileTest : public WorkbookTest {
 protected:
  bool Save(const std::string& name) {
    book().file_type = FileTypeFromExtension(Wide(name));
    return book().SaveToFile(sandbox.Path(name));
  }

  // Into a new workbook.
  bool Open(const std::string& name) {
    const FileFormat& format = FileFormatOf(FileTypeFromExtension(Wide(name)));
    NewWorkbook(format.holds_workbook ? 0 : 1);
    return format.open(book(), sandbox.Path(name), 0);
  }

  // Writes the bytes to the file and opens it. Gives the error that this raised.
  Error OpenBytes(const std::string& name, std::string_view bytes) {
    sandbox.Write(name, bytes);
    const bool opened = Open(name);
    EXPECT_EQ(opened, !ErrorStatus::IsPending());
    return ErrorStatus::Clear();
  }

  // Whether the user has seen this message and no other.
  bool WarnedOnce(Error warning) const {
    return ui.messages.size() == 1 && ui.messages[0].text == ErrorStatus::LoadMessage(warning);
  }

  // What a Python script prints about the file, whose name is its first argument.
  std::string Python(const std::string& script, const std::string& name) const {
    sandbox.Write("check.py", "import sys\n" + script);
    const std::string command = "cd '" + sandbox.HostPath("") +
                                "' && /usr/bin/python3 -X utf8 check.py " + name + " >out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return sandbox.Read("out");
  }

  Sandbox sandbox;
};

}  // namespace qalt
