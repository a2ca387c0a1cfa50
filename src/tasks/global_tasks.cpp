// The registry holds 16-bit units: the number of records, then for each its length, its kind, its
// trigger, and its name, source and any menu text, each with a terminator.
#include "tasks/global_tasks.h"

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/native/record_bodies.h"
#include "model/workbook.h"
#include "platform/registry.h"

namespace qalt {
namespace {

constexpr std::u16string_view kLengthValue = u"TasksLen";
constexpr std::u16string_view kTasksValue = u"TasksGlobal";
constexpr size_t kUnitsBeforeTexts = 8;
// By how many units the data may be longer than its stated length.
constexpr size_t kLengthSlack = 5;

// The stored form cannot hold a zero.
std::u16string_view Storable(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// Counts the terminator: the text "ab" takes 3 units, and so does "ab", a zero and "c", because
// the text is cut at the zero.
size_t StoredLength(std::u16string_view text) { return Storable(text).size() + 1; }

void PutText(ByteWriter& out, std::u16string_view text) { out.Utf16(Storable(text)).U16(0); }

std::u16string TakeText(ByteReader& in) {
  std::u16string text;
  while (const char16_t unit = in.U16()) text += unit;
  return text;
}

}  // namespace

// The length counts its own unit too. A name and a source of one character each, without menu
// text, give 8 + 2 + 2 = 12.
size_t TaskRecord::RegistryLength() const {
  return kUnitsBeforeTexts + StoredLength(name) + StoredLength(source) +
         (menu_text.empty() ? 0 : StoredLength(menu_text));
}

void TaskRecord::WriteRegistryRecord(ByteWriter& out) const {
  native::PutTrigger(out.U16(RegistryLength()).U16(static_cast<int>(kind)), trigger);
  PutText(out, name);
  PutText(out, source);
  if (!menu_text.empty()) PutText(out, menu_text);
}

std::optional<TaskRecord> TaskRecord::ReadRegistryRecord(ByteReader& in) {
  const size_t length = in.U16();
  // A length counts at least itself, so zero is damage, and the subtraction below would wrap
  // round. Failing the outer reader also ends the loader's loop, since the start of the next
  // record is unknown.
  if (length == 0) {
    in.Fail();
    return std::nullopt;
  }
  // The record gets a reader of its own, so damaged texts cannot run on into the next record. The
  // outer reader already stands behind this one, and the loader can go on there.
  ByteReader body(in.Take((length - 1) * sizeof(char16_t)));
  TaskRecord task{.global = true, .kind = TriggerKind{body.U16()}};
  task.trigger = native::TakeTrigger(body);
  task.name = TakeText(body);
  task.source = TakeText(body);
  // The writer leaves out an empty menu text altogether, so units that remain here are the only
  // sign of one.
  if (!body.AtEnd()) task.menu_text = TakeText(body);
  if (!body.ok() || task.kind > TriggerKind::NewValue) return std::nullopt;
  return task;
}

void LoadGlobalTasks(Workbook& workbook) {
  const platform::RegistryKey key(platform::kApplicationKey);
  const std::optional<uint32_t> length = key.ReadNumber(kLengthValue);
  const std::optional<std::u16string> units = key.ReadText(kTasksValue);
  if (!length || !units || units->size() > *length + kLengthSlack) return;

  ByteReader in(AsBytes(std::u16string_view(*units)));
  for (int count = in.U16(); count > 0 && in.ok(); --count) {
    if (std::optional<TaskRecord> task = TaskRecord::ReadRegistryRecord(in)) {
      workbook.tasks.Add(std::move(*task));
    }
  }
}

void SaveGlobalTasks(const Workbook& workbook) {
  ByteWriter out;
  uint16_t count = 0;
  // Holds the place of the count, which is known only after the loop has passed over the tasks
  // that are not global or whose length does not fit in 16 bits.
  out.U16(count);
  for (const TaskRecord& task : workbook.tasks) {
    if (!task.global || task.RegistryLength() > UINT16_MAX) continue;
    task.WriteRegistryRecord(out);
    ++count;
  }
  out.PatchAt(0, count);

  const size_t length = out.size() / sizeof(char16_t);
  platform::RegistryKey key(platform::kApplicationKey);
  key.WriteNumber(kLengthValue, static_cast<uint32_t>(length));
  key.WriteText(kTasksValue, ByteReader(out.bytes()).Utf16(length));
}

}  // namespace qalt
