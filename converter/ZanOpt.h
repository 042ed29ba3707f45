// The settings dialog "Zanto – Einstellungen": the default source currency of the converter
// dialog and the conversion hotkey.
//
// It opens with the saved settings (defaults: "DM", Ctrl+Alt+U) and says so at once when the
// saved hotkey is held by another program. While it is open the hotkey is given up, so that
// pressing it puts it into the field. The field shows every combination as pressed and says at
// once why one cannot be taken: Shift+E (no Ctrl or Alt), Ctrl+C (an editing key), Ctrl+Alt+E
// where that types "€" (AltGr). OK registers the chosen hotkey through the hotkey sender and
// saves both settings, taking the hotkey back when saving fails; a refused hotkey, a hotkey
// that another program holds or a failed save is reported in the dialog, which then stays open
// with the saved settings and the hotkey in force as they were. "Standard" puts the defaults into the controls; Abbrechen and Esc
// change nothing. While the dialog is open, a further Show brings it to the front.
#pragma once

namespace ZanOpt {

// Runs the modal dialog; returns when it closes.
void Show();

}  // namespace ZanOpt
