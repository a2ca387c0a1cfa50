/*
 * Walks compiled code token by token to resolve references, to count the texts and constants it
 * holds, and to rewrite indices when code is saved, loaded or loses a sheet. Operands change in
 * place, so a block keeps its size. Copying takes two steps, the bytes and then a share in the
 * operands. OwnedCode joins them and undoes both, until MoveToPool hands the code to the pool and
 * ReleaseCode takes over.
 */
#include "model/code/code_block.h"

#include "model/foundation/doc_heap.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Passes the token's operand of that type through `change`.
template <typename Operand, typename Change>
void ChangeOperand(Token token, Change change) {
  auto operand = token.operand<Operand>();
  change(operand);
  token.SetOperand(operand);
}

template <typename Index>
void Remap(Index& index, std::span<const int> map) {
  // The cast makes a negative index huge, so it too falls outside the map and stays. With the map
  // {4, 7}, index 1 becomes 7 and index 2 stays 2.
  if (static_cast<size_t>(index) < map.size()) index = static_cast<Index>(map[index]);
}

}  // namespace

std::optional<ReferenceArea> Token::ResolveReference(CellOrigin origin) const {
  if (opcode() == Opcode::LocalCellRef) {
    const CellPosition at = ResolveRelativeCellRef(operand<RefOperand>(), origin);
    return ReferenceArea::OnSheet(origin.sheet, CellRange::Of(at));
  }
  if (opcode() == Opcode::LocalAreaRef) {
    return ReferenceArea::OnSheet(origin.sheet,
                                  ResolveRelativeAreaRef(operand<AreaOperand>(), origin));
  }
  // Deleted sheet references stop here too, as IsSheetReference accepts just the two live forms.
  if (!IsSheetReference()) return std::nullopt;

  auto reference = operand<SheetRefOperand>();
  // The cell form uses the first corner alone; copying it over the second makes a one-cell area.
  if (opcode() == Opcode::SheetCellRef) reference.area.second = reference.area.first;
  return ReferenceArea{reference.book, reference.first_sheet, reference.last_sheet,
                       ResolveRelativeAreaRef(reference.area, origin)};
}

void CodeBlock::ReleaseOperands() const {
  for (const Token token : *this) {
    if (token.opcode() == Opcode::String) StringPool().Release(token.operand<int32_t>());
    // Clear works on a copy of the operand, so the block keeps its stale bytes and must not be
    // released again.
    if (token.opcode() == Opcode::Constant) token.operand<CellValue>().Clear();
  }
}

void CodeBlock::AddRefOperands() const {
  for (const Token token : *this) {
    if (token.opcode() == Opcode::String) StringPool().AddRef(token.operand<int32_t>());
    if (token.opcode() == Opcode::Constant) {
      // A text keeps its index and gains a reference, but a constant's operand is replaced by what
      // OwnedValue gives up.
      token.SetOperand(OwnedValue(token.operand<CellValue>()).Release());
    }
  }
}

void CodeBlock::PrepareForSave(bool also_books_and_names) const {
  const Workbook& workbook = CurrentWorkbook();
  for (const Token token : *this) {
    if (token.opcode() == Opcode::String) {
      ChangeOperand<int32_t>(token, [](int32_t& index) {
        if (index != kNoBlob) index = StringPool().SaveIndex(index);
      });
    } else if (also_books_and_names && token.opcode() == Opcode::Name) {
      ChangeOperand<uint16_t>(token, [&](uint16_t& index) {
        if (workbook.names.HasIndex(index)) index = workbook.names[index].save_index;
      });
    } else if (also_books_and_names && NamesOtherBook(token)) {
      ChangeOperand<SheetRefOperand>(token, [&](SheetRefOperand& reference) {
        // A deleted reference is written with book 0, so RemapAfterLoad passes over it.
        reference.book =
            token.IsSheetReference() ? workbook.external_books[reference.book]->save_index : 0;
      });
    }
  }
}

bool CodeBlock::RemapAfterLoad(const CodeMaps& maps) const {
  bool is_volatile = false;
  for (const Token token : *this) {
    if (token.opcode() == Opcode::String) {
      ChangeOperand<int32_t>(token, [&](int32_t& index) {
        Remap(index, maps.strings);
        // Counted after the mapping, so that the reference goes to the text's index in this pool.
        StringPool().AddRef(index);
      });
    } else if (token.opcode() == Opcode::Name) {
      ChangeOperand<uint16_t>(token, [&](uint16_t& index) { Remap(index, maps.names); });
    } else if (NamesOtherBook(token)) {
      ChangeOperand<SheetRefOperand>(
          token, [&](SheetRefOperand& reference) { Remap(reference.book, maps.books); });
    } else if (token.opcode() == Opcode::Call && token.function().IsVolatile()) {
      is_volatile = true;
    }
  }
  return is_volatile;
}

bool CodeBlock::Equals(CodeBlock other) const { return std::ranges::equal(bytes(), other.bytes()); }

OwnedCode::OwnedCode(CodeBlock block) {
  if (block) *this = FromTokens(block.code());
  AddRefOperands();
}

OwnedCode::~OwnedCode() {
  ReleaseOperands();
  DocHeapFree(block_);
}

OwnedCode OwnedCode::FromTokens(Bytes tokens) {
  OwnedCode code;
  code.block_ = static_cast<uint8_t*>(DocHeapAlloc(kHeaderSize + tokens.size()));
  if (code) {
    StoreUnaligned(code.block_, static_cast<uint32_t>(tokens.size()));
    std::ranges::copy(tokens, code.first_token());
  }
  return code;
}

int OwnedCode::MoveToPool(int references) && {
  const int index = block_ ? CodePool().Add(bytes(), references) : kNoBlob;
  // The pool's bytes now own the operands, so just the memory is freed. If the pool refused,
  // block_ stays and the destructor releases both.
  if (index != kNoBlob) DocHeapFree(std::exchange(block_, nullptr));
  return index;
}

bool NamesOtherBook(Token token) {
  return (token.IsSheetReference() || token.IsDeletedSheetReference()) &&
         token.operand<SheetRefOperand>().book != 0;
}

void ReleaseCode(int index) {
  if (index == kNoBlob) return;
  // Operands go first, while the pool still holds the bytes that name them.
  if (CodePool().ReferenceCount(index) <= 1) PooledCode(index).ReleaseOperands();
  CodePool().Release(index);
}

void FixSheetRefsAfterDelete(CodeBlock code, int deleted_sheet) {
  for (const Token token : code) {
    // Sheet numbers in a reference to another book count that book's sheets, which this deletion
    // leaves alone.
    if (!token.IsSheetReference() || NamesOtherBook(token)) continue;
    ChangeOperand<SheetRefOperand>(token, [&](SheetRefOperand& reference) {
      ReferenceArea sheets{0, reference.first_sheet, reference.last_sheet};
      if (!AdjustSheetsForDelete(sheets, deleted_sheet)) {
        token.SetOpcode(Opcode::DeletedSheetCellRef);
      }
      reference.first_sheet = static_cast<uint8_t>(sheets.first_sheet);
      reference.last_sheet = static_cast<uint8_t>(sheets.last_sheet);
    });
  }
}

}  // namespace qalt
