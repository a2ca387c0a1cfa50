// The handlers of the edit primitives, through which scripts change the active sheet. The operands
// of each are listed at `Primitive`.
#pragma once

namespace qalt {

void InstallEditPrimitives();

// The operand of Primitive::Clear.
enum class ClearWhat { All = 0, Contents = 1, Formats = 2, Validation = 3 };

// As the operand of Primitive::RemoveValidation, it stands for every item of the list.
inline constexpr int kEveryValidation = -1;

// The families that InstallEditPrimitives is made of.
void InstallCellPrimitives();
void InstallLinePrimitives();
void InstallFormatPrimitives();
void InstallRangePrimitives();
void InstallStructurePrimitives();
void InstallValidationPrimitives();

}  // namespace qalt
