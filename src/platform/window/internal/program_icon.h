// The program's icon, for the window managers and docks that take it from the window.
#pragma once

class QIcon;

namespace qalt::platform {

// The picture of packaging/qalt.svg, drawn at the sizes that desktops ask for.
QIcon ProgramIcon();

}  // namespace qalt::platform
