/*
 * Describes the pages that format cells, and the two dialogs that put a number format or a date
 * and time format together, as constant tables of controls. The templates at the end join each
 * table to a number and a title. Both font pages use one table, while every other table here has a
 * single template. Choices in spinners and lists are not part of the tables, which give only their
 * ids.
 */
#include "resources/dialogs/format_cells.h"

namespace qalt {
namespace {

using namespace platform::controls;
using platform::ControlTemplate;

// Applies to all four prefix and suffix fields, so text that fits the positive form also fits the
// negative one.
constexpr int kMaxAffixLength = 59;

constexpr ControlTemplate kNumberControls[] = {
    Label(u"Category:"),
    Spinner(NumberPageControl::Category),
    List(NumberPageControl::Formats),
    Button(NumberPageControl::New, u"New..."),
    Beside(Button(NumberPageControl::Delete, u"Delete")),
};

constexpr ControlTemplate kAlignControls[] = {
    Label(u"Horizontal:"),
    Spinner(AlignControl::Horizontal),
    Label(u"Vertical:"),
    Spinner(AlignControl::Vertical),
    CheckBox(AlignControl::Wrap, u"Wrap text"),
    CheckBox(AlignControl::Merge, u"Merge cells"),
};

// Bold, Italic and Underline form one chain: each Beside follows the entry before it, so Bold has
// to come first.
constexpr ControlTemplate kFontControls[] = {
    Label(u"Font:"),
    Spinner(FontControl::Face),
    Label(u"Size:"),
    Spinner(FontControl::Size),
    Label(u"Color:"),
    Spinner(FontControl::Color),
    Label(u"Back color:"),
    Spinner(FontControl::BackColor),
    CheckBox(FontControl::Bold, u"Bold"),
    Beside(CheckBox(FontControl::Italic, u"Italic")),
    Beside(CheckBox(FontControl::Underline, u"Underline")),
};

constexpr ControlTemplate kBorderControls[] = {
    CheckBox(BorderControl::Left, u"Left"),       CheckBox(BorderControl::Right, u"Right"),
    CheckBox(BorderControl::Top, u"Top"),         CheckBox(BorderControl::Bottom, u"Bottom"),
    CheckBox(BorderControl::Outline, u"Outline"),
};

constexpr ControlTemplate kProtectControls[] = {
    CheckBox(ProtectControl::Locked, u"Locked"),
    CheckBox(ProtectControl::Hidden, u"Hidden"),
};

// Negative numbers have a prefix and a suffix of their own, apart from the positive pair. These
// four are Combo fields with a length limit, while Decimals is a Spinner and takes none.
constexpr ControlTemplate kNumberFormatControls[] = {
    Label(u"Prefix:"),
    Combo(NumberFormatControl::Prefix, kMaxAffixLength),
    Label(u"Suffix:"),
    Combo(NumberFormatControl::Suffix, kMaxAffixLength),
    Label(u"Negative prefix:"),
    Combo(NumberFormatControl::NegativePrefix, kMaxAffixLength),
    Label(u"Negative suffix:"),
    Combo(NumberFormatControl::NegativeSuffix, kMaxAffixLength),
    Label(u"Decimal places:"),
    Spinner(NumberFormatControl::Decimals),
    CheckBox(NumberFormatControl::Thousands, u"Use 1000 separator"),
};

// The date reads in table order: part, separator, part, separator, part. FirstPart begins the
// chain and the four Beside entries continue it, so moving one changes how the date reads. The two
// check boxes also serve as captions for what follows them.
constexpr ControlTemplate kDateTimeControls[] = {
    CheckBox(DateTimeControl::HasDate, u"Date:"),      Spinner(DateTimeControl::FirstPart),
    Beside(Spinner(DateTimeControl::FirstSeparator)),  Beside(Spinner(DateTimeControl::SecondPart)),
    Beside(Spinner(DateTimeControl::SecondSeparator)), Beside(Spinner(DateTimeControl::ThirdPart)),
    CheckBox(DateTimeControl::HasTime, u"Time:"),      Spinner(DateTimeControl::Time),
};

}  // namespace

const platform::DialogTemplate kNumberPage{133, u"Format", kNumberControls};
const platform::DialogTemplate kAlignPage{134, u"Align", kAlignControls};
const platform::DialogTemplate kFontPage{135, u"Font", kFontControls};
// Differs from kFontPage only in its number, so a control added to the table shows up on both
// pages.
const platform::DialogTemplate kWideFontPage{185, u"Font", kFontControls};
const platform::DialogTemplate kBorderPage{105, u"Border", kBorderControls};
const platform::DialogTemplate kProtectPage{161, u"Protect", kProtectControls};
const platform::DialogTemplate kNumberFormatDialog{137, u"Number Format", kNumberFormatControls};
const platform::DialogTemplate kDateTimeFormatDialog{139, u"Date & Time Format", kDateTimeControls};

}  // namespace qalt
