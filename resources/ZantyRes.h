// Resource identifiers of Zanty.exe (also read by windres: plain #defines only).
#pragma once

#define ZAN_ICON_CLASS 1  // icon group of the window class
#define ZAN_ICON_TRAY 2   // icon group shown in the notification area: the file's second one
