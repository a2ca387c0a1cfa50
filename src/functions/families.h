// The families of worksheet functions. Each keeps its handlers to itself and installs them.
#pragma once

namespace qalt {}  // namespace qalt
