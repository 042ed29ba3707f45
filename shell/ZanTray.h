// The program's icon in the notification area, owned from Add until Remove or the end of the
// object, with the icon handle it shows:
//   ZanTray::Icon icon;
//   icon.Add(wnd);        // shown, notifications to wnd
//   icon.ShowTip(false);  // while the menu is open
//   icon.Readd();         // on "TaskbarCreated": the notification area was re-created
//   icon.Remove();        // gone, and its handle destroyed
#pragma once

#include <windows.h>

namespace ZanTray {

constexpr DWORD IconDataSize = 88;  // NOTIFYICONDATAA up to its 64-byte tip

class Icon {
 public:
  Icon() = default;
  ~Icon() { Remove(); }
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  // Takes the second icon of "Zanty.Exe" and adds it for wnd: uID 0, WM_TrayOrRequest as
  // callback, tip "Quendalor's Zanto". An icon added before is removed first. When the
  // notification area refuses it (not there yet), the record stays, for Readd.
  void Add(HWND wnd);

  // Adds the icon again after the notification area was re-created, with the handle that Add
  // took, not a new one. Does nothing before Add and after Remove.
  void Readd();

  // Shows the tip again (true) or takes it off the icon (false): the notification area shows no
  // tip for an empty text, and one shown goes. While the menu is open the tip would cover it.
  void ShowTip(bool shown);

  // Removes the icon and destroys its handle; Handle is null afterwards. A second call does
  // nothing.
  void Remove();

  // The icon handle that Add took; null before Add, after Remove, or when "Zanty.Exe" has no
  // second icon.
  HICON Handle() const { return data.hIcon; }

 private:
  NOTIFYICONDATAA data = {};  // hWnd non-null from Add to Remove
};

}  // namespace ZanTray
