/*
 * Handlers for the task commands that save a copy of the workbook, import data into it, take a
 * path apart, and test for or delete a file. Saving and importing both choose the format by the
 * path's extension. TaskCommand turns each function into a handler, which the installer enters in
 * the function table.
 */
#include "engine/function_table.h"
#include "files/file_types.h"
#include "model/foundation/paths.h"
#include "model/foundation/scoped_value.h"
#include "model/recalc_list.h"
#include "platform/window/event_loop.h"
#include "tasks/outside/outside_commands.h"
#include "tasks/task_command.h"

namespace qalt {
namespace {

// 0 asks for the file type's own.
char16_t SeparatorOf(const std::optional<std::u16string>& text) {
  return text && !text->empty() ? text->front() : 0;
}

// Writes a copy: the workbook keeps its name, its type and its modified flag.
void Save(const std::u16string& path, const std::optional<std::u16string>& separator) {
  const platform::WaitCursor wait;
  Workbook& workbook = CurrentWorkbook();
  // The type stands in the workbook only for the length of this call, so that SaveToFile finds the
  // one that fits the path; the scoped value puts the old one back.
  const ScopedValue type(workbook.file_type, FileTypeFromExtension(path));
  workbook.SaveToFile(path, SeparatorOf(separator));
}

void LoadData(const std::u16string& path, const std::optional<std::u16string>& separator) {
  const FileFormat& format = FileFormatOf(FileTypeFromExtension(path));
  // A format that holds a whole workbook, or that has no reader, is passed over without an error
  // and before anything has changed.
  if (format.holds_workbook || !format.open) return;

  const platform::WaitCursor wait;
  Workbook& workbook = CurrentWorkbook();
  // An import that fails half way has changed cells too.
  if (format.open(workbook, path, SeparatorOf(separator)) || FileExists(path)) {
    CurrentRecalcList().RecalculateAll();
    workbook.SetModified(true);
  }
}

// The values are the numbers that a task passes, so they must stay as they are.
enum class PathPart { Name = 1, Folder = 2, Extension = 3 };

std::u16string FileName(const std::u16string& path, std::optional<int> type) {
  const size_t name = FindFileNamePart(path);
  // The extension starts at the first dot of the name: "a.tar.gz" splits into "a" and ".tar.gz".
  // Without a dot, find gives npos, which the minimum turns into the end of the path, leaving the
  // extension empty.
  const size_t extension = std::min(path.find(u'.', name), path.size());
  switch (type ? static_cast<PathPart>(*type) : PathPart::Name) {
    case PathPart::Folder: return path.substr(0, name);
    case PathPart::Extension: return path.substr(extension);
    default: return path.substr(name, extension - name);
  }
}

bool ExistFile(const std::u16string& path) { return FileExists(path); }

bool DeleteFile(const std::u16string& path) { return platform::DeleteFile(path); }

}  // namespace

void InstallFileTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::Save, TaskCommand<Save>},
      {Function::LoadData, TaskCommand<LoadData>},
      {Function::FileName, TaskCommand<FileName>},
      {Function::ExistFile, TaskCommand<ExistFile>},
      {Function::DeleteFile, TaskCommand<DeleteFile>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
