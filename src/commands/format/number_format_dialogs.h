// The two dialogs that make a number format. Each starts from the workbook's format of the index
// that it is given, if that is of its own kind, and when accepted sets the index to the new one.
#pragma once

#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "model/formats/number_format.h"

namespace qalt {

class NumberFormatDialogProc final : public DialogProc {
 public:
  explicit NumberFormatDialogProc(int& index);

 private:
  void Load() override;
  void OnOk() override;

  int& index_;
};

class DateTimeFormatDialogProc final : public DialogProc {
 public:
  explicit DateTimeFormatDialogProc(int& index);

 private:
  void Load() override;
  void OnCommand(platform::Id /*box*/) override { EnableLists(); }
  void OnOk() override;

  void ShowDatePicture(std::u16string_view picture);
  void EnableLists();
  bool PartsDiffer() const;
  std::u16string DatePicture() const;

  int& index_;
};

// An afternoon in May, through the format.
std::u16string DateTimeSample(const NumberFormat& format);

}  // namespace qalt
