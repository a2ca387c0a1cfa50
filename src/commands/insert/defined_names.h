// Insert > Name and Insert > Define Name.
#pragma once

namespace qalt {

void InsertNameCommand();
void DefineNameCommand();

}  // namespace qalt
