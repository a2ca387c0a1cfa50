// The conventions that every dialog follows.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "model/foundation/error_status.h"
#include "platform/window/dialog.h"
#include "resources/menu_bars.h"
#include "resources/strings.h"

namespace qalt {

// The first step of every OnInit. An empty caption keeps the template's.
void InitFullScreenDialog(platform::Dialog& dialog, MenuBarId bar = MenuBarId::OkCancel,
                          std::u16string_view caption = {});
// For a dialog with a text field: Back deletes there, instead of cancelling.
inline void OverrideBackKey(platform::Dialog& dialog) { dialog.SendBackToFocus(); }
inline void EnableMenuBarItem(platform::Dialog& dialog, platform::Id command, bool enable) {
  dialog.soft_keys().Enable(command, enable);
}

// The base of every dialog and property page. It comes up with its bar and answers Help, so that a
// derived class only moves values in, in Load, and out, in OnOk or OnApply. Back deletes in a
// dialog that has a text field.
class DialogProc : public platform::Dialog {
 public:
  DialogProc(const platform::DialogTemplate& layout, std::u16string_view help_topic,
             MenuBarId bar = MenuBarId::OkCancel)
      : Dialog(layout), controls_(layout.controls), help_topic_(help_topic), bar_(bar) {}

  // Runs the dialog, and tells whether it ended with OK.
  bool Accepted() { return Run() == platform::kOk; }

 protected:
  virtual void Load() {}
  virtual std::u16string_view HelpTopic() const { return help_topic_; }

  // Adds the strings with the ids from `first` to `last` to a list.
  void AddStrings(platform::Id list, StringId first, StringId last);
  // For a list whose items stand, in order, for the values of an enum or for small numbers.
  template <typename Choice>
  void FillChoices(platform::Id list, StringId first, StringId last, Choice selected) {
    AddStrings(list, first, last);
    Select(list, static_cast<int>(selected));
  }
  template <typename Choice>
  Choice Chosen(platform::Id list) const {
    return static_cast<Choice>(std::max(Selection(list), 0));
  }

  // Number fields. Reading gives nothing for a text that is no such number.
  void SetInteger(platform::Id edit, int value);
  std::optional<int> IntegerIn(platform::Id edit) const;
  void SetNumber(platform::Id edit, double value, int most_decimals);
  std::optional<double> NumberIn(platform::Id edit) const;

  // Shows the error in place of any that is pending, and offers the field for another try.
  void Refuse(Error error, platform::Id edit);

 private:
  void OnInit() final;
  void OnHelp() final;

  std::span<const platform::ControlTemplate> controls_;
  std::u16string_view help_topic_;
  MenuBarId bar_;
};

// Runs the pages as one property sheet under its caption, and tells whether it was accepted. It
// opens at `start_page`, which then names the page that was left last.
class PropertyPageProc;
bool RunPropertyPages(std::u16string_view caption, std::span<PropertyPageProc* const> pages,
                      int& start_page);

class PropertyPageProc : public DialogProc {
 public:
  using DialogProc::DialogProc;

 private:
  friend bool RunPropertyPages(std::u16string_view, std::span<PropertyPageProc* const>, int&);
  void OnLeave() final { *start_page_ = index_; }

  int* start_page_ = nullptr;
  int index_ = 0;
};

// Where each property sheet opens next.
struct StartPages {
  int format_cells = 0;
  int options = 0;
  int validation = 0;
};

// The two common message boxes.
void ShowNotice(StringId text);
bool AskYesNo(std::u16string_view question);

// An attribute of several cells, which may differ among them.
enum class TriState { Mixed = -1, Off = 0, On = 1 };

constexpr TriState ToTriState(bool on, bool same_everywhere = true) {
  if (!same_everywhere) return TriState::Mixed;
  return on ? TriState::On : TriState::Off;
}
platform::CheckState TriStateToCheck(TriState state);
TriState CheckToTriState(const platform::Dialog& dialog, platform::Id box);

// Which of the files that come with the program is the manual.
inline constexpr std::u16string_view kManualFileName = u"qaltHelp.htm";

// Opens the help file in the user's browser, at its start whatever the topic. When that fails, says
// so and names the file.
void ShowHelp(std::u16string_view topic = {});

}  // namespace qalt
