/*
 * Converts data validation rules to and from the DV records of a BIFF8 sheet. ReadDv turns one
 * record into one rule, which all the areas of the record share. WriteValidations goes the other
 * way: it groups the areas by rule, writes a header with the number of groups, and then a record
 * for each. Both directions use the same order of texts, and the same form for a literal list,
 * which is a single string constant with null characters between the items.
 */
#include "files/excel/xls/xls_validation.h"

#include "files/excel/biff_strings.h"
#include "files/excel/formulas/formula_importer.h"
#include "files/excel/xls/xls_areas.h"
#include "files/excel/xls/xls_output.h"
#include "files/rule_groups.h"
#include "files/save_losses.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

// The order of the texts in the record, which both reading and writing follow.
constexpr std::array kTexts{&ValidationRule::input_title, &ValidationRule::error_title,
                            &ValidationRule::input_message, &ValidationRule::error_message};
// Stands for a missing text in the file. The length is given because the null would otherwise end
// the literal.
constexpr std::u16string_view kNoText(u"\0", 1);
constexpr char16_t kItemSeparator = u'\0';

// Excel's own limits, which keep a rule within one record.
constexpr size_t kMaxTextLength = 255;
// With 432 areas the record stays below 8224 bytes: 3458 for the areas and their count, 2052 for
// four texts of 255 wide characters, 2608 for two full formulas and 4 for the flags make 8122.
constexpr size_t kAreasPerRecord = 432;
constexpr size_t kMaxFormulaSize = 1300;

// Depends on the rule's flags, so they must be set before this is asked.
bool HasItems(const ValidationRule& rule) {
  return rule.GetType() == ValidationType::List && rule.IsLiteralList();
}

Bytes TakeTokens(ByteReader& body) {
  const size_t size = body.U16();
  body.Skip(sizeof(uint16_t));
  return body.Take(size);
}

OwnedCode ReadBound(const ValidationRule& rule, Bytes tokens, FormulaImporter& formulas) {
  OwnedCode code = formulas.TranslateRule(tokens);
  const bool is_date =
      rule.GetType() == ValidationType::Date || rule.GetType() == ValidationType::Time;
  // The file stores a date as a plain number, so a bound that starts with a number is marked as a
  // date to be shown as one. The code may be null, which is tested first.
  if (code && is_date && (*code.begin()).opcode() == Opcode::Number) {
    (*code.begin()).SetOpcode(Opcode::DateTime);
  }
  return code;
}

void WriteTokens(Bytes tokens, ByteWriter& body) {
  if (tokens.size() > kMaxFormulaSize) {
    SaveLosses::Note(SaveLosses::Kind::RuleFormulas);
    // A formula that is too long is written with a size of 0, so the fields after it stay in
    // place.
    tokens = {};
  }
  body.U16(tokens.size()).U16(0).Append(tokens);
}

// One string constant, which holds as many whole items as fit.
void WriteItems(const StringArray& items, ByteWriter& body) {
  std::u16string joined;
  for (const std::u16string& item : items) {
    // The separator takes one character as well. After 250 characters an item of 4 still fits and
    // makes 255, but one of 5 would make 256.
    if (!joined.empty() && joined.size() + item.size() >= kMaxTextLength) {
      SaveLosses::Note(SaveLosses::Kind::ListItems);
      break;
    }
    // Tests for the first item by its address, since an empty first item leaves joined empty and
    // still needs a separator after it.
    if (&item != items.begin()) joined += kItemSeparator;
    joined += item;
  }
  if (joined.size() > UINT8_MAX) SaveLosses::Note(SaveLosses::Kind::ListItems);
  ByteWriter token;
  WriteUnicodeStringU8(joined, token.Put(Ptg::String));
  WriteTokens(token.bytes(), body);
}

void WriteDv(const ValidationRule& rule, std::span<const CellRange> areas, XlsOutput& out) {
  ByteWriter& body = out.Begin(biff::Type::Dv).U32(rule.flags);
  for (const auto text : kTexts) {
    if ((rule.*text).empty()) {
      // Writes kNoText by hand: a length of 1, no options, and one null byte.
      body.U16(kNoText.size()).U8(0).U8(0);
    } else {
      WriteUnicodeStringU16(CutText(rule.*text, kMaxTextLength), body);
    }
  }
  const auto write_formula = [&](CodeBlock code) {
    const Bytes tokens = out.formulas().TranslateCodeToPtgs({}, code, FormulaPlace::Rule);
    // No tokens for code that exists means that it could not be translated, while a rule without a
    // second formula loses nothing.
    if (tokens.empty() && code) SaveLosses::Note(SaveLosses::Kind::RuleFormulas);
    WriteTokens(tokens, body);
  };
  HasItems(rule) ? WriteItems(rule.items, body) : write_formula(rule.formula1);
  write_formula(rule.formula2);
  PutAreas(body, areas);
  out.End();
}

}  // namespace

void ReadDv(ByteReader& body, FormulaImporter& formulas, ValidationList& list) {
  const auto rule = std::make_shared<ValidationRule>();
  // Read first, since the flags decide how the first formula is understood.
  rule->flags = body.U32();
  for (const auto text : kTexts) {
    std::u16string read = DecodeXlsString(body, Prefix::U16);
    // A missing text leaves the field empty.
    if (read != kNoText) (*rule).*text = CutText(read, kMaxTextLength);
  }

  const Bytes first = TakeTokens(body);
  // A list given as a string constant is split into its items. Any other first formula, such as a
  // range that holds the items, is kept as code.
  if (ByteReader tokens(first); HasItems(*rule) && tokens.Get<Ptg>() == Ptg::String) {
    const std::u16string joined = DecodeXlsString(tokens, Prefix::U8);
    std::u16string_view rest = joined;
    while (const auto item = TakeNextListItem(rest, kItemSeparator)) rule->items.AddCopy(*item);
  } else {
    rule->formula1 = ReadBound(*rule, first, formulas);
  }
  rule->formula2 = ReadBound(*rule, TakeTokens(body), formulas);
  // Excel has no other kinds of rule, so this one is damaged.
  if (!rule->HasKnownKinds()) body.Fail();
  // The rule reaches the list only after all its parts were read, so a damaged record adds
  // nothing.
  if (!body.ok()) return;
  for (const CellRange& area : ReadAreas(body)) list.AppendItem(rule, area);
}

void WriteValidations(const ValidationList& list, XlsOutput& out) {
  if (list.empty()) return;
  // Grouped before anything is written, because the header states how many records follow. A rule
  // with 1000 areas takes three, of 432, 432 and 136.
  const std::vector<RuleGroup> records =
      GroupAreasByRule(list, CellRange::WholeSheet(), kAreasPerRecord);

  constexpr uint16_t kRulesAreCached = 4;
  constexpr uint32_t kNoDropDownObject = UINT32_MAX;
  // Write takes the size of each field from its type, so these types fix the layout of the record.
  out.Write(biff::Type::DVal, kRulesAreCached, uint32_t{0}, uint32_t{0}, kNoDropDownObject,
            static_cast<uint32_t>(records.size()));
  for (const auto& [rule, areas] : records) WriteDv(*rule, areas, out);
}

}  // namespace qalt
