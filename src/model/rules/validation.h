// Rules on what may be typed into cells, and the areas that they cover.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/code/code_block.h"
#include "model/foundation/string_array.h"

namespace qalt {

class CodeBuffer;
class UndoHistory;
class ValueStack;

enum class ValidationType {
  Any = 0,
  WholeNumber = 1,
  Decimal = 2,
  List = 3,
  Date = 4,
  Time = 5,
  TextLength = 6,
  Custom = 7,
};

enum class ValidationErrorStyle { Stop = 0, Warning = 1, Information = 2 };

enum class ValidationOperator {
  Between = 0,
  NotBetween = 1,
  Equal = 2,
  NotEqual = 3,
  Greater = 4,
  Less = 5,
  GreaterOrEqual = 6,
  LessOrEqual = 7,
};

struct ValidationRule {
  // The flags are the option word of Excel's DV record.
  static constexpr BitField kType{0, 4};
  static constexpr BitField kErrorStyle{4, 3};
  static constexpr BitField kLiteralList{7, 1};
  static constexpr BitField kIgnoreBlank{8, 1};
  static constexpr BitField kNoInCellList{9, 1};
  static constexpr BitField kShowInputMessage{18, 1};
  static constexpr BitField kShowErrorAlert{19, 1};
  static constexpr BitField kOperator{20, 4};

  ValidationType GetType() const { return ValidationType{kType.Get(flags)}; }
  ValidationErrorStyle GetErrorStyle() const {
    return ValidationErrorStyle{kErrorStyle.Get(flags)};
  }
  ValidationOperator GetOperator() const { return ValidationOperator{kOperator.Get(flags)}; }
  bool IsLiteralList() const { return kLiteralList.Get(flags); }
  bool GetIgnoreBlank() const { return kIgnoreBlank.Get(flags); }
  bool GetInCellList() const { return !kNoInCellList.Get(flags); }
  bool GetShowInputMessage() const { return kShowInputMessage.Get(flags); }
  bool GetShowErrorAlert() const { return kShowErrorAlert.Get(flags); }

  void SetType(ValidationType type) { kType.Set(flags, static_cast<int>(type)); }
  void SetErrorStyle(ValidationErrorStyle style) {
    kErrorStyle.Set(flags, static_cast<int>(style));
  }
  void SetOperator(ValidationOperator op) { kOperator.Set(flags, static_cast<int>(op)); }
  void SetLiteralList(bool on) { kLiteralList.Set(flags, on); }
  void SetIgnoreBlank(bool on) { kIgnoreBlank.Set(flags, on); }
  void SetInCellList(bool on) { kNoInCellList.Set(flags, !on); }
  void SetShowInputMessage(bool on) { kShowInputMessage.Set(flags, on); }
  void SetShowErrorAlert(bool on) { kShowErrorAlert.Set(flags, on); }

  bool Equals(const ValidationRule& other) const;
  // Whether the type, error style and operator are ones that rules here have.
  bool HasKnownKinds() const {
    return GetType() <= ValidationType::Custom &&
           GetErrorStyle() <= ValidationErrorStyle::Information &&
           GetOperator() <= ValidationOperator::LessOrEqual;
  }

  // Takes the items of a list from their typed text, or from "=" and a reference to one row or
  // column. Failure is Error::InvalidListSource. Defined in engine/.
  bool ParseListSource(std::u16string_view text, bool require_reference);
  // As operands of an edit script. Defined in engine/.
  void Serialize(CodeBuffer& script) const;
  static ValidationRule ReadFromStack(ValueStack& stack);

  uint32_t flags = kIgnoreBlank.mask() | kShowInputMessage.mask() | kShowErrorAlert.mask();
  std::u16string input_title;
  std::u16string error_title;
  std::u16string input_message;
  std::u16string error_message;
  OwnedCode formula1;  // The first bound, the list's reference or the custom formula.
  OwnedCode formula2;  // The second bound.
  StringArray items;   // Of a literal list.
};

struct ValidationArea {
  std::shared_ptr<ValidationRule> rule;
  CellRange area;
};

// Where areas overlap, the last one wins.
class ValidationList : public GrowArray<ValidationArea> {
 public:
  // The last item whose area contains the whole range, or the cell.
  std::optional<int> FindForRange(const CellRange& range) const;
  std::optional<int> FindForCell(CellPosition at) const { return FindForRange(CellRange::Of(at)); }
  // The rule that holds for the cell, or null.
  const ValidationRule* RuleForCell(CellPosition at) const;
  bool AnyIntersects(const CellRange& range) const;
  bool HasInCellList(CellPosition at) const;
  bool HasInputMessage(CellPosition at) const;

  // Inserts an item at the index, sharing an equal rule if one is listed.
  void Add(ValidationRule rule, const CellRange& area, int index);
  void AppendItem(std::shared_ptr<ValidationRule> rule, const CellRange& area) {
    GrowArray::Add({std::move(rule), area});
  }
  // Takes the range out of every area, which may leave an area in up to four pieces.
  void RemoveRange(const CellRange& range);
  // Joins touching areas that share a rule, among the last `look_back` items.
  void MergeAdjacent(int look_back);
  // The same for that many items just appended, and those that they may continue.
  void MergeAdded(int count);
  // Follows the insertion or deletion of the lines of `block`, dropping the areas that vanish.
  void ShiftForInsert(const CellRange& block, Axis axis);
  void ShiftForDelete(const CellRange& block, Axis axis);

  // The rest is defined in engine/.

  // Emits the code that brings back the rules within the range as they are now.
  void WriteRangeToScript(CodeBuffer& script, const CellRange& range) const;
  // Sets the rule on the area as one undoable step. With `replace_shared`, every area that shares
  // the selection's rule changes with it.
  void ApplyWithUndo(UndoHistory& history, const CellRange& area, const ValidationRule& rule,
                     bool replace_shared);
  // Whether the item's rule allows the value in the active cell.
  bool CheckValue(int index, const CellValue& value) const;
  // Whether the value may be stored in the cell. Shows the rule's alert when it is not valid.
  bool ValidateInput(CellPosition at, const CellValue& value) const;
};

}  // namespace qalt
