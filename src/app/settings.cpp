/*
 * Loads and stores the settings under one registry key, and keeps the two lists that put the
 * latest entry first: recent files and used functions. The constructor of Settings sets up the
 * lists' defaults. LoadSettings then checks what it reads, and for most values a missing or unfit
 * one leaves the field as it was. SaveSettings writes under the same names, which the tables and
 * constants below hold for both directions. Loading the recent files relies on the way
 * MoveRecentFileToFront reorders them.
 */
#include "app/settings.h"

#include <algorithm>
#include <cstring>

#include "app/application.h"
#include "engine/function_table.h"
#include "model/foundation/text.h"
#include "model/operations/custom_lists.h"
#include "platform/file.h"
#include "platform/registry.h"

namespace qalt {
namespace {

using platform::RegistryKey;

// Ties a registry name to a field, so that loading and saving run over the same table and a new
// flag needs only one more entry.
struct FlagValue {
  std::u16string_view name;
  bool Settings::*field;
};
// The names are part of the stored form: under a changed name, a value stored earlier is no longer
// found.
constexpr FlagValue kFlagValues[] = {{u"FmlBar", &Settings::show_formula_bar},
                                     {u"DFSZoom", &Settings::full_screen_zoom_on},
                                     {u"AutoSave", &Settings::auto_save}};

// Both limits are allowed values themselves. They are unsigned, like the numbers read from the
// registry.
struct NumberValue {
  std::u16string_view name;
  int Settings::*field;
  uint32_t least;
  uint32_t most;
};
constexpr NumberValue kNumberValues[] = {
    {u"FSZoom", &Settings::full_screen_zoom, kMinZoom, kMaxZoom},
    {u"AutoSaveMin", &Settings::auto_save_minutes, kMinAutoSaveMinutes, kMaxAutoSaveMinutes}};

constexpr std::u16string_view kMoveAfterEnterValue = u"MoveEnter";
constexpr std::u16string_view kDocumentFolderValue = u"DocDir";
constexpr std::u16string_view kCustomListsValue = u"CLst";
constexpr std::u16string_view kUsedFunctionsValue = u"UsedFn";

// Counts from one in the registry: index 0 is RecFile1 and index 3 is RecFile4.
std::u16string RecentFileValue(int index) { return u"RecFile" + IntToText(index + 1); }

// Takes the stored list whole or not at all, because its slots are used as indices into the
// function table.
std::optional<UsedFunctionList> ReadUsedFunctions(const RegistryKey& key) {
  UsedFunctionList list;
  const std::optional<std::vector<uint8_t>> bytes = key.ReadBinary(kUsedFunctionsValue);
  // Ten slots of four bytes make 40 bytes; any other size would not fill the array exactly.
  if (!bytes || bytes->size() != sizeof list) return std::nullopt;
  std::memcpy(list.data(), bytes->data(), sizeof list);

  const auto is_empty = [](int32_t slot) { return slot == kNoUsedFunction; };
  const auto is_function = [](int32_t slot) {
    // The range is tested first, as the table may be read only at a valid index.
    return slot >= 0 && slot < kFunctionTableSize && !GetFunctionEntry(slot).name.empty();
  };
  // From the first slot that holds no function, all must be empty. Thus 5, 4, -1 and so on passes
  // if 5 and 4 have names, but 5, -1, 4 fails. A full list passes, with nothing left to test.
  const bool sound = std::all_of(std::ranges::find_if_not(list, is_function), list.end(), is_empty);
  return sound ? std::optional(list) : std::nullopt;
}

}  // namespace

void ClearUsedFunctionList(UsedFunctionList& list) { list.fill(kNoUsedFunction); }

void PushUsedFunction(UsedFunctionList& list, FunctionIndex function) {
  // The search stops before the last slot, so a function not found there lands on that slot and
  // replaces the oldest entry, or an empty one.
  auto* const slot = std::find(list.begin(), list.end() - 1, function.value());
  *slot = function.value();
  // Moves the slot to the front and those before it back by one: pushing 7 onto 4, 7, 9 gives 7,
  // 4, 9.
  std::rotate(list.begin(), slot, slot + 1);
}

void RecentFiles::MoveRecentFileToFront(std::u16string path) {
  std::erase_if(paths_,
                [&](const std::u16string& other) { return platform::IsSameFile(other, path); });
  paths_.insert(paths_.begin(), std::move(path));
  // One path at most was added, so dropping one is enough.
  if (paths_.size() > kCapacity) paths_.pop_back();
}

std::optional<std::u16string> RecentFiles::GetRecentFile(int index) const {
  return index < std::ssize(paths_) ? std::optional(paths_[index]) : std::nullopt;
}

// The slots start as zero, which is not the mark of an empty one, so the list must be cleared
// before the pushes. The last push comes first: Sum, If, Average.
Settings::Settings() {
  LoadDefaultCustomLists(custom_lists);
  ClearUsedFunctionList(used_functions);
  for (const Function function : {Function::Average, Function::If, Function::Sum}) {
    PushUsedFunction(used_functions, function);
  }
}

void Application::LoadSettings() {
  const RegistryKey key(platform::kApplicationKey);
  for (const FlagValue& value : kFlagValues) {
    if (const auto number = key.ReadNumber(value.name)) settings.*value.field = *number != 0;
  }
  for (const NumberValue& value : kNumberValues) {
    const std::optional<uint32_t> number = key.ReadNumber(value.name);
    // The test is made on the unsigned number, before the cast. An interval of 0 or 301 minutes is
    // ignored and the field keeps its value.
    if (number && *number >= value.least && *number <= value.most) {
      settings.*value.field = static_cast<int>(*number);
    }
  }
  // Unlike the numbers above, a value that is not listed, such as 3, does not keep the old setting
  // but becomes None.
  if (const auto number = key.ReadNumber(kMoveAfterEnterValue)) {
    const bool is_listed = *number <= static_cast<uint32_t>(MoveAfterEnter::Down);
    settings.move_after_enter = is_listed ? MoveAfterEnter(*number) : MoveAfterEnter::None;
  }

  settings.recent_files.ClearRecentFiles();
  // Runs from the oldest to the latest, since each path goes to the front: RecFile1 is read last
  // and ends up first.
  for (int index = RecentFiles::kCapacity - 1; index >= 0; --index) {
    const std::u16string path = key.ReadText(RecentFileValue(index)).value_or(u"");
    if (!path.empty()) settings.recent_files.MoveRecentFileToFront(path);
  }
  const std::optional<std::u16string> lists = key.ReadText(kCustomListsValue);
  if (lists && lists->size() < kMaxCustomListsLength) {
    SplitCustomLists(settings.custom_lists, *lists);
  }
  settings.used_functions = ReadUsedFunctions(key).value_or(settings.used_functions);
}

void Application::SaveSettings() const {
  RegistryKey key(platform::kApplicationKey);
  for (const FlagValue& value : kFlagValues) key.WriteNumber(value.name, settings.*value.field);
  for (const NumberValue& value : kNumberValues) key.WriteNumber(value.name, settings.*value.field);
  key.WriteNumber(kMoveAfterEnterValue, static_cast<uint32_t>(settings.move_after_enter));
  key.WriteText(kDocumentFolderValue, settings.document_folder);
  for (int index = 0; index < RecentFiles::kCapacity; ++index) {
    // Unused slots are written as empty text, so that a path stored there before does not come
    // back. Loading skips them.
    key.WriteText(RecentFileValue(index), settings.recent_files.GetRecentFile(index).value_or(u""));
  }
  key.WriteText(kCustomListsValue, JoinCustomLists(settings.custom_lists, kMaxCustomListsLength));
  key.WriteBinary(kUsedFunctionsValue, BytesOf(settings.used_functions));
}

}  // namespace qalt
