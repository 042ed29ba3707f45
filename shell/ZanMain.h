// The tray program's main module: WinMain with the start-up, the window procedure of "ZZ", the
// tray notifications and outside requests, the menu commands and the capture of the marked
// text with its hand-off to the converter (ShowMarked). It exports nothing but its exit codes:
// everything else runs inside the window procedure, in ZanMain.cpp.
#pragma once

namespace ZanMain {

// WinMain's exit codes besides the message loop's (ZanKernel::MainLoop): 0 after the quit
// request, ZanKernel::LoopFailed when the loop fails.
constexpr int NoWindow = 1;   // the hidden window cannot be created
constexpr int NoLibrary = 3;  // Zanto.dll beside the program cannot be loaded

}  // namespace ZanMain
