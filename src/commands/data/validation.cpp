// Data > Validation: the three pages that edit a rule.
#include <functional>

#include "app/application.h"
#include "app/dialogs.h"
#include "commands/data/data_commands.h"
#include "commands/insert/insert_character.h"
#include "engine/compile/compiler.h"
#include "engine/text/formula_text.h"
#include "model/foundation/locale_settings.h"
#include "resources/dialogs/data.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Relative references are taken from the active cell, the same origin that FormulaText uses to
// turn the code back into text.
OwnedCode CompileValidationFormula(std::u16string_view text) {
  return CompileToCode(text, ActiveCellOrigin());
}

// Empty code, as for a bound that the rule does not use, gives an empty text.
std::u16string FormulaText(CodeBlock code) {
  const ErrorAttempt too_long_to_show;
  return code ? FormulaTextWriter::Write(code, ActiveCellOrigin()) : u"";
}

// With a comma as the locale's separator, the items red and blue become "red,blue".
std::u16string JoinItems(const StringArray& items) {
  std::u16string text;
  for (const std::u16string& item : items) {
    if (!text.empty()) text += CurrentLocale().list_separator;
    text += item;
  }
  return text;
}

// Whether the type compares what is typed with one bound or two.
bool HasOperator(ValidationType type) {
  using enum ValidationType;
  return type != Any && type != List && type != Custom;
}

// The type is asked first, because the operator list keeps its choice while it is hidden: a
// leftover Between must not give a List or Custom rule a second bound.
bool HasTwoBounds(ValidationType type, ValidationOperator op) {
  return HasOperator(type) &&
         (op == ValidationOperator::Between || op == ValidationOperator::NotBetween);
}

// The labels of the first and second field. None stands for a second field that is not shown, and
// it is returned exactly when HasTwoBounds is false. A Date rule with Between gets the start and
// end date labels, but with a single bound it gets the general value label.
std::pair<StringId, StringId> FieldLabels(ValidationType type, ValidationOperator op) {
  using enum StringId;
  if (type == ValidationType::List) return {ValidationSource, None};
  if (type == ValidationType::Custom) return {ValidationFormula, None};
  if (!HasTwoBounds(type, op)) return {ValidationValue, None};
  if (type == ValidationType::Date) return {ValidationStartDate, ValidationEndDate};
  if (type == ValidationType::Time) return {ValidationStartTime, ValidationEndTime};
  return {ValidationMinimum, ValidationMaximum};
}

// The common base of the three pages. They all refer to one rule, owned by ValidationCommand, and
// each writes its own part of it in OnApply, so the rule must outlive the pages.
class ValidationPageProc : public PropertyPageProc {
 public:
  ValidationPageProc(const platform::DialogTemplate& layout, ValidationRule& rule)
      : PropertyPageProc(layout, u"data_val", MenuBarId::PropertySheet), rule_(rule) {}

 protected:
  void OnCommand(platform::Id id) override { HandleTextMenuCommand(*this, id); }

  ValidationRule& rule_;
};

class ValidationCriteriaPageProc final : public ValidationPageProc {
 public:
  explicit ValidationCriteriaPageProc(ValidationRule& rule)
      : ValidationPageProc(App().has_keyboard() ? kWideCriteriaPage : kCriteriaPage, rule) {}

  // This is no part of the rule. ValidationCommand reads it once the pages have closed, and passes
  // it on with the rule.
  bool apply_to_all = false;

 private:
  using enum CriteriaControl;

  void Load() override {
    FillChoices(Type, StringId::ValidationAnyValue, StringId::ValidationCustom, rule_.GetType());
    FillChoices(Operator, StringId::ValidationBetween, StringId::ValidationLessEqual,
                rule_.GetOperator());
    // A literal list keeps its entries in the rule's items and not in formula1, so they are joined
    // for display. A list taken from cells shows its formula, as the other types do.
    const bool is_literal = rule_.GetType() == ValidationType::List && rule_.IsLiteralList();
    SetText(First, is_literal ? JoinItems(rule_.items) : FormulaText(rule_.formula1));
    SetText(Second, FormulaText(rule_.formula2));
    SetChecked(IgnoreBlank, rule_.GetIgnoreBlank());
    SetChecked(ComboBox, rule_.GetInCellList());
    // Must follow the filling of the Type and Operator lists, since the layout is worked out from
    // what is chosen in them.
    LayoutValidationCriteriaPage();
  }

  void OnSelectionChange(platform::Id /*list*/) override { LayoutValidationCriteriaPage(); }

  bool OnApply() override {
    rule_.SetType(type());
    rule_.SetOperator(op());
    rule_.SetIgnoreBlank(IsChecked(IgnoreBlank));
    rule_.SetInCellList(IsChecked(ComboBox));
    // The old source is wiped before the new one is read. Otherwise a rule that changes from List
    // to Any would keep its items, and one that goes from two bounds to one would keep formula2.
    rule_.SetLiteralList(false);
    rule_.formula1 = rule_.formula2 = {};
    rule_.items.Free();
    apply_to_all = IsChecked(ApplyToAll);

    if (type() == ValidationType::List) {
      // The rule reads a list source by itself, while the other types with a formula have it
      // compiled here.
      rule_.ParseListSource(Text(First), /*require_reference=*/true);
    } else if (type() != ValidationType::Any) {
      rule_.formula1 = CompileValidationFormula(Text(First));
    }
    // Text left in a hidden second field is not compiled, so it cannot cause an error, and
    // formula2 stays empty.
    if (HasTwoBounds(type(), op())) rule_.formula2 = CompileValidationFormula(Text(Second));

    // Neither the parsing nor the compiling above has its result checked; a failure is noticed
    // here as a pending error. By then the rule is already overwritten, which does no harm to the
    // sheet because the pages work on a copy.
    const bool is_valid = !ErrorStatus::IsPending();
    ErrorStatus::Report();
    return is_valid;
  }

  ValidationType type() const { return Chosen<ValidationType>(Type); }
  ValidationOperator op() const { return Chosen<ValidationOperator>(Operator); }

  // Runs on loading and after a change in a list. For the type Any it hides every control that it
  // shows or hides; the choices and texts in hidden controls are kept.
  void LayoutValidationCriteriaPage() {
    const auto [first, second] = FieldLabels(type(), op());
    SetText(FirstLabel, LoadString(first));
    SetText(SecondLabel, LoadString(second));
    Show(Operator, HasOperator(type()));
    for (const CriteriaControl control : {FirstLabel, First, IgnoreBlank, ApplyToAll}) {
      Show(control, type() != ValidationType::Any);
    }
    for (const CriteriaControl control : {SecondLabel, Second}) {
      Show(control, HasTwoBounds(type(), op()));
    }
    Show(ComboBox, type() == ValidationType::List);
  }
};

// A title and a message, under a box that says whether they are shown.
class MessagePageProc : public ValidationPageProc {
 public:
  // What differs between the two message pages: the check box, the pair of accessors behind it,
  // and the texts. The texts are references into the rule, so OnApply writes straight to it.
  struct Fields {
    MessageControl box;
    bool (ValidationRule::*is_shown)() const;
    void (ValidationRule::*set_shown)(bool);
    std::u16string& title;
    std::u16string& message;
  };

  MessagePageProc(const platform::DialogTemplate& layout, ValidationRule& rule, Fields fields)
      : ValidationPageProc(layout, rule), fields_(fields) {}

 protected:
  using enum MessageControl;

  void Load() override {
    SetChecked(fields_.box, std::invoke(fields_.is_shown, rule_));
    SetText(Title, fields_.title);
    SetText(Message, fields_.message);
    // Runs the box's own handler once, so that the controls below it start out enabled or gray to
    // match the rule.
    OnCommand(fields_.box);
  }

  void OnCommand(platform::Id id) override {
    // The box's id is dealt with here. Other ids go to the base class, which keeps the text menu
    // working on this page.
    if (id != fields_.box) return ValidationPageProc::OnCommand(id);
    for (const MessageControl control : {Style, Title, Message}) Enable(control, IsChecked(id));
  }

  bool OnApply() override {
    // With ".*" in its place, g++ 12 miscompiles this call under the sanitizers.
    std::invoke(fields_.set_shown, rule_, IsChecked(fields_.box));
    // The texts are stored even when the box is not ticked, so switching a message off does not
    // lose it.
    fields_.title = Text(Title);
    fields_.message = Text(Message);
    return true;
  }

 private:
  Fields fields_;
};

class ValidationInputHelpPageProc final : public MessagePageProc {
 public:
  explicit ValidationInputHelpPageProc(ValidationRule& rule)
      : MessagePageProc(
            kInputHelpPage, rule,
            {ShowInputHelp, &ValidationRule::GetShowInputMessage,
             &ValidationRule::SetShowInputMessage, rule.input_title, rule.input_message}) {}
};

class ValidationErrorAlertPageProc final : public MessagePageProc {
 public:
  explicit ValidationErrorAlertPageProc(ValidationRule& rule)
      : MessagePageProc(
            kErrorAlertPage, rule,
            {ShowAlert, &ValidationRule::GetShowErrorAlert, &ValidationRule::SetShowErrorAlert,
             rule.error_title, rule.error_message}) {}

 private:
  void Load() override {
    // The base class loads the box and the texts. The list of styles is filled here because the
    // input help page has no style to load.
    MessagePageProc::Load();
    FillChoices(Style, StringId::ValidationStop, StringId::ValidationInformation,
                rule_.GetErrorStyle());
  }
  bool OnApply() override {
    // The style is stored whether or not the alert is switched on.
    rule_.SetErrorStyle(Chosen<ValidationErrorStyle>(Style));
    return MessagePageProc::OnApply();
  }
};

}  // namespace

void ValidationCommand() {
  ValidationList& validations = ActiveSheet().validations;
  const CellRange selected = ActiveSheet().selection.range;
  const std::optional<int> current = validations.FindForRange(selected);
  // The pages edit this copy, so the sheet's own rule stays as it was if the user cancels. A
  // selection without a rule starts from a default one.
  ValidationRule rule = current ? *validations[*current].rule : ValidationRule();

  ValidationCriteriaPageProc criteria(rule);
  ValidationErrorAlertPageProc error_alert(rule);
  ValidationInputHelpPageProc input_help(rule);
  PropertyPageProc* const pages[] = {&criteria, &error_alert, &input_help};
  if (RunPropertyPages(LoadString(StringId::ValidationCaption), pages,
                       App().Remembered<StartPages>().validation)) {
    // The first change to the sheet, made after the pages have been accepted and covering the
    // whole selection.
    validations.ApplyWithUndo(App().history, selected, rule, criteria.apply_to_all);
  }
}

}  // namespace qalt
