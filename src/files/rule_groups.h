// A sheet's validation rules as files store them: each rule once, with all of its areas.
#pragma once

#include <vector>

#include "model/rules/validation.h"

namespace qalt {

struct RuleGroup {
  const ValidationRule* rule;
  std::vector<CellRange> areas;
};

// The areas, cut to `range`. Listed again group by group, they give every cell the rule that it has
// now. For that, and to stay within `most_areas`, a rule may need more than one group.
std::vector<RuleGroup> GroupAreasByRule(const ValidationList& list, const CellRange& range,
                                        size_t most_areas);

}  // namespace qalt
