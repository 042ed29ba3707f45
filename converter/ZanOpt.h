// The settings dialog "Zanto – Einstellungen": the default source currency of the converter
// dialog and the conversion hotkey.
//
// It opens with the saved settings (defaults: "DM", Ctrl+Alt+U) and says so at once when the
// saved hotkey is held by another program. OK registers the chosen hotkey through the hotkey
// sender and saves both settings; a hotkey without Ctrl or Alt, or one that cannot be
// registered, is reported in the dialog, which then stays open with nothing saved. "Standard"
// puts the defaults into the controls; Abbrechen and Esc change nothing.
#pragma once

namespace ZanOpt {

// Runs the modal dialog; returns when it closes.
void Show();

}  // namespace ZanOpt
