// One dialog of each kind at a time.
//
// The library's dialogs are modal and run their own message loops, in which the program keeps
// handling requests; a further request for a dialog that is already open would open another
// over it, and a flood of them would stack dialogs until the thread's stack runs out. Run
// opens a dialog only when its slot is free; otherwise it brings the open one to the front:
//   Run(settings, ...)           the settings dialog opens; inside its loop:
//     Run(settings, ...)         returns -1 at once, the open dialog comes to the front
//     Run(converter, ...)        the converter opens over it (another slot)
#pragma once

#include <windows.h>

namespace ZanOnce {

// The state of one kind of dialog; zero (free) at load.
struct Slot {
  bool open;  // Run is inside DialogBoxParamW for this slot
  HWND dlg;   // the dialog, from its WM_INITDIALOG until its WM_NCDESTROY
};

// DialogBoxParamW(ZanUi::instance, id, nullptr, proc, param) unless the slot's dialog is open:
// then that dialog is brought to the front and -1 is returned at once. proc gets every message
// from WM_INITDIALOG on, with `param` in WM_INITDIALOG, as DialogBoxParamW would give them.
INT_PTR Run(Slot& slot, int id, DLGPROC proc, LPARAM param);

}  // namespace ZanOnce
