#include "files/code_verifier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/compile/compiler.h"
#include "engine/function_table.h"
#include "engine/text/formula_text.h"
#include "model/code/code_block.h"
#include "model/foundation/date_serial.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// A call of a named entry, with a number of arguments that it takes.
bool IsSoundCall(Token call) {
  if (!call.function().IsValid()) return false;
  const FunctionEntry& entry = GetFunctionEntry(call.function());
  int count = call.argument_count();
  if (call.function() == Function::If && count >= kCompiledIfBias) count -= kCompiledIfBias;
  return !entry.name.empty() && count >= entry.min_arguments && count <= entry.max_arguments;
}

// Only the two flags of relative parts, which the reference's text says with its "$" signs.
bool IsSoundCorner(RefOperand corner) {
  return (corner.flags & ~(RefOperand::kRowRelative | RefOperand::kColumnRelative)) == 0;
}
bool IsSoundArea(const AreaOperand& area) {
  return IsSoundCorner(area.first) && IsSoundCorner(area.second);
}

bool HasErrorText(ErrorValue error) { return std::ranges::count(kErrorLiterals, error) > 0; }

// A text stands for each of these values, and reads back as it.
bool IsFiniteNumber(Token token) { return std::isfinite(token.operand<double>()); }
bool IsDate(Token token) {
  const double serial = token.operand<double>();
  return serial >= kFirstSerial && serial < kLastSerial + 1;
}

bool HasSoundOperands(Token token, const CodeLimits& limits) {
  switch (token.opcode()) {
    case Opcode::Call: return token.function().IsWorksheetFunction() && IsSoundCall(token);
    case Opcode::Number: return IsFiniteNumber(token);
    case Opcode::DateTime: return IsDate(token);
    case Opcode::Error: return HasErrorText(ErrorValue{token.operand<uint8_t>()});
    case Opcode::String:
      return token.operand<int32_t>() >= kNoBlob && token.operand<int32_t>() < limits.strings;
    case Opcode::Name: return token.operand<uint16_t>() < limits.names;
    case Opcode::LocalCellRef:
    case Opcode::DeletedCellRef: return IsSoundCorner(token.operand<RefOperand>());
    case Opcode::LocalAreaRef:
    case Opcode::DeletedAreaRef: return IsSoundArea(token.operand<AreaOperand>());
    case Opcode::SheetCellRef:
    case Opcode::SheetAreaRef:
    case Opcode::DeletedSheetCellRef:
    case Opcode::DeletedSheetAreaRef: {
      // A sheet that does not exist is no fault: the reference then gives !!Ref.
      const auto operand = token.operand<SheetRefOperand>();
      const bool is_cell = operand.kind == ValueKind::SheetCellRef;
      return (is_cell || operand.kind == ValueKind::SheetAreaRef) &&
             (operand.book == 0 || operand.book < limits.books) &&
             IsSoundCorner(operand.area.first) &&
             (is_cell ? operand.area.second == RefOperand{} : IsSoundCorner(operand.area.second));
    }
    // Edit scripts and tasks alone hold these. No formula text stands for a value constant or an
    // unsigned integer of a script.
    case Opcode::Constant:
    case Opcode::UInt16:
    case Opcode::Drop:
    case Opcode::StoreVariable:
    case Opcode::LoadVariable:
    case Opcode::CallTask:
    case Opcode::For:
    case Opcode::Next: return false;
    default: return OpcodeOperandLength(token.opcode()) != kInvalidOperandLength;
  }
}

// What a call takes and leaves. The call of a compiled If that has no third argument is reached
// only when the condition was false, and gives FALSE.
StackEffect CallStackEffect(Token call) {
  int count = call.argument_count();
  if (call.function() == Function::If && count > kCompiledIfBias) {
    count -= kCompiledIfBias;
    if (count == kCompiledIfWithoutElseArguments) return {0, 1};
  }
  return {count, 1};
}

StackEffect EffectOf(Token token) {
  return token.opcode() == Opcode::Call ? CallStackEffect(token)
                                        : OpcodeStackEffect(token.opcode());
}

// What the token takes and leaves as the formula's text reads it: the jumps of a compiled If are
// not written, and its call takes all of its arguments.
StackEffect TextEffectOf(Token token) {
  if (token.IsIfJump()) return {};
  if (token.opcode() != Opcode::Call) return OpcodeStackEffect(token.opcode());
  const int count = token.argument_count();
  const bool is_compiled_if = token.function() == Function::If && count > kCompiledIfBias;
  return {is_compiled_if ? count - kCompiledIfBias : count, 1};
}

// Follows every path through a task's tokens, which must be whole and known, with the depth of the
// value stack: each token must find what it takes, the paths that meet must agree, and the End
// must find `results` values. A jump must land on a token, and one that goes back on a token
// already met. Tokens that no path reaches are not counted.
bool HasSoundStack(Bytes tokens, int results) {
  constexpr int kUnreached = -1;
  // At each position: the depth there, once a path or a jump's target reaches it.
  struct Place {
    int depth;
    bool is_token;
  };
  // Most tasks are short.
  constexpr size_t kPlacesAtHand = 256;
  Place at_hand[kPlacesAtHand];
  std::vector<Place> elsewhere;
  const size_t count = tokens.size() + 1;
  if (count > kPlacesAtHand) elsewhere.resize(count);
  const std::span<Place> places(count > kPlacesAtHand ? elsewhere.data() : at_hand, count);
  std::ranges::fill(places, Place{kUnreached, false});
  int depth = 0;  // kUnreached while no path reaches the tokens.

  const auto arrive = [&](size_t target, size_t from, int at_depth) {
    if (target > tokens.size()) return false;
    if (target <= from) return places[target].is_token && places[target].depth == at_depth;
    if (places[target].depth == kUnreached) places[target].depth = at_depth;
    return places[target].depth == at_depth;
  };

  for (size_t at = 0; at < tokens.size();) {
    const Token token(const_cast<uint8_t*>(&tokens[at]));
    if (OpcodeOperandLength(token.opcode()) == kInvalidOperandLength) return false;
    const size_t end = at + token.size();
    if (end > tokens.size()) return false;
    places[at].is_token = true;
    if (places[at].depth != kUnreached) {
      if (depth != kUnreached && depth != places[at].depth) return false;
      depth = places[at].depth;
    }
    if (depth == kUnreached) {
      at = end;
      continue;
    }
    places[at].depth = depth;

    const StackEffect effect = EffectOf(token);
    if (depth < effect.pops) return false;
    const int taken = depth - effect.pops;
    depth = taken + effect.pushes;
    const auto target = [&] { return at + token.JumpDistance(); };
    switch (token.opcode()) {
      case Opcode::End:
        if (depth != results) return false;
        depth = kUnreached;
        break;
      case Opcode::Jump:
      case Opcode::Next:
        if (!arrive(target(), at, depth)) return false;
        depth = kUnreached;
        break;
      case Opcode::JumpIfFalse:
        if (!arrive(target(), at, depth)) return false;
        break;
      case Opcode::For:
        if (target() <= at || !arrive(target(), at, taken)) return false;
        break;
      default: break;
    }
    at = end;
  }
  // Every jump that went forward must have landed on a token.
  const auto strays = [](Place place) { return place.depth != kUnreached && !place.is_token; };
  if (std::ranges::any_of(places, strays)) return false;
  return depth == kUnreached;
}

// One token of code as it computes, and where a jump lands among them.
struct Step {
  Token token;
  int lands_on = 0;
};

// The tokens without parentheses, End last; nothing when a jump lands off them.
std::optional<std::vector<Step>> StepsOf(CodeBlock code) {
  const Bytes bytes = code.code();
  std::vector<Step> steps;
  // By position: the step that a jump landing there reaches first.
  std::vector<int> reached(bytes.size() + 1, -1);
  for (size_t at = 0; at < bytes.size();) {
    const Token token(const_cast<uint8_t*>(&bytes[at]));
    reached[at] = static_cast<int>(steps.size());
    if (token.opcode() != Opcode::Parentheses) steps.push_back({token});
    if (token.opcode() == Opcode::End) break;
    at += token.size();
  }
  for (Step& step : steps) {
    if (!step.token.IsIfJump()) continue;
    const ptrdiff_t target = step.token.address() - bytes.data() + step.token.JumpDistance();
    if (target < 0 || target >= std::ssize(reached) || reached[target] < 0) return std::nullopt;
    step.lands_on = reached[target];
  }
  return steps;
}

// A call of True or False without arguments, as other programs' code has it, gives the logical
// that its text reads as.
std::optional<bool> CalledLogical(Token token) {
  if (token.opcode() != Opcode::Call || token.argument_count() != 0) return std::nullopt;
  if (token.function() == Function::True) return true;
  if (token.function() == Function::False) return false;
  return std::nullopt;
}

bool SameStep(const Step& stored, const Step& compiled) {
  const Opcode opcode = stored.token.opcode();
  if (stored.token.IsDeletedReference()) {
    return compiled.token.opcode() == Opcode::Error &&
           compiled.token.operand<uint16_t>() == static_cast<uint16_t>(ErrorValue::Ref);
  }
  if (const std::optional<bool> logical = CalledLogical(stored.token)) {
    return compiled.token.opcode() == Opcode::Bool &&
           compiled.token.operand<uint8_t>() == static_cast<uint8_t>(*logical);
  }
  if (opcode != compiled.token.opcode()) return false;
  if (stored.token.IsIfJump()) return stored.lands_on == compiled.lands_on;
  if (opcode == Opcode::String) {
    return StringPool().Text(stored.token.operand<int32_t>()) ==
           StringPool().Text(compiled.token.operand<int32_t>());
  }
  // Excel keeps a name of one text for each sheet, and a formula shows each alike.
  if (opcode == Opcode::Name) {
    const NameTable& names = CurrentWorkbook().names;
    return EqualsNoCase(BuiltinNameText(names[stored.token.operand<uint16_t>()].name),
                        BuiltinNameText(names[compiled.token.operand<uint16_t>()].name));
  }
  return std::memcmp(stored.token.address(), compiled.token.address(), stored.token.size()) == 0;
}

// The code's bytes with each text in place of the index that holds it, so that two blocks that
// compute alike have the same key.
std::string KeyOfCode(CodeBlock code) {
  std::string key;
  key.reserve(code.length());
  const auto append = [&key](const void* data, size_t size) {
    key.append(static_cast<const char*>(data), size);
  };
  for (const Token token : code) {
    if (token.opcode() != Opcode::String) {
      append(token.address(), token.size());
      continue;
    }
    const std::u16string_view text = StringPool().Text(token.operand<int32_t>());
    const auto length = static_cast<uint32_t>(text.size());
    append(token.address(), 1);
    append(&length, sizeof length);
    append(text.data(), text.size() * sizeof(char16_t));
  }
  return key;
}

bool SameComputation(CodeBlock stored, CodeBlock compiled) {
  const std::optional<std::vector<Step>> a = StepsOf(stored);
  const std::optional<std::vector<Step>> b = StepsOf(compiled);
  return a && b && std::ranges::equal(*a, *b, SameStep);
}

}  // namespace

bool IsCodeOfItsText(CodeBlock code, CellOrigin origin) {
  const ErrorAttempt most_code_has_a_text;
  // The whole text, however long, since it is not for the editor.
  const std::u16string text =
      FormulaTextWriter::Write(code, origin, std::numeric_limits<size_t>::max());
  if (ErrorStatus::IsPending()) return false;
  const OwnedCode compiled = CompileToCode(text, origin);
  return compiled && SameComputation(code, compiled);
}

bool CodeOfItsTextCheck::Passes(CodeBlock code) {
  std::string key = KeyOfCode(code);
  if (passed_.contains(key)) return true;
  if (!IsCodeOfItsText(code, {})) return false;
  passed_.insert(std::move(key));
  return true;
}

bool VerifyFormulaCode(Bytes tokens, const CodeLimits& limits) {
  // Jumps go forward only, so one pass follows every path. Once there is a jump, this holds by
  // position the depth of the stack that jumps bring there.
  constexpr int kNoArrival = -1;
  constexpr int kDeadArrival = -2;  // From a jump that no path reaches.
  std::vector<int> arrivals;
  const auto enters = [&](size_t start, size_t end) {
    return !arrivals.empty() && std::any_of(arrivals.begin() + start + 1, arrivals.begin() + end,
                                            [](int arrival) { return arrival != kNoArrival; });
  };
  int depth = 0;  // kNoArrival where no path leads.
  // The operands that the formula's text has at this point. It must have one at the end, so that
  // the text, with every token in it, reads back.
  int written = 0;

  for (size_t at = 0; at < tokens.size();) {
    const Token token(const_cast<uint8_t*>(&tokens[at]));
    const size_t end = at + token.size();
    if (!arrivals.empty() && arrivals[at] >= 0) {
      if (depth != kNoArrival && depth != arrivals[at]) return false;
      depth = arrivals[at];
    }
    if (token.opcode() == Opcode::End) return end == tokens.size() && depth == 1 && written == 1;
    if (end > tokens.size() || !HasSoundOperands(token, limits)) return false;

    const StackEffect text_effect = TextEffectOf(token);
    if (written < text_effect.pops) return false;
    written += text_effect.pushes - text_effect.pops;

    if (depth != kNoArrival) {
      const StackEffect effect = EffectOf(token);
      if (depth < effect.pops) return false;
      depth += effect.pushes - effect.pops;
    }
    if (token.IsIfJump()) {
      const int distance = token.JumpDistance();
      if (distance <= 0 || at + distance >= tokens.size()) return false;
      if (arrivals.empty()) arrivals.assign(tokens.size(), kNoArrival);
      int& arrival = arrivals[at + distance];
      if (depth == kNoArrival) {
        if (arrival == kNoArrival) arrival = kDeadArrival;
      } else if (arrival >= 0 && arrival != depth) {
        return false;
      } else {
        arrival = depth;
      }
      if (token.opcode() == Opcode::Jump) depth = kNoArrival;
    }
    if (enters(at, end)) return false;
    at = end;
  }
  return false;
}

bool VerifyTaskCode(Bytes tokens) {
  for (size_t at = 0; at < tokens.size();) {
    const Token token(const_cast<uint8_t*>(&tokens[at]));
    if (OpcodeOperandLength(token.opcode()) == kInvalidOperandLength) return false;
    if (token.opcode() == Opcode::Call && !IsSoundCall(token)) return false;
    at += token.size();
  }
  return HasSoundStack(tokens, 0);
}

}  // namespace qalt
