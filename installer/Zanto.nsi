; Zanto-Setup.exe: per-user installation of the tray program and its converter library.
; makensis -DZANTY=<Zanty.exe> -DZANTO=<Zanto.dll> -DOUTFILE=<Zanto-Setup.exe> Zanto.nsi
;   $LOCALAPPDATA\Programs\Zanto   Zanty.exe, Zanto.dll, Uninstall.exe
;   $SMPROGRAMS\Zanto.lnk          Start-menu entry
;   HKCU ...\Run "Zanto"           starts the tray program when the user logs on
;   HKCU ...\Uninstall\Zanto       the entry under installed programs
; The uninstaller removes all of these and the settings (HKCU\Software\Zanto).

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanto"
!define SETTINGS_KEY "Software\Zanto"
!define WM_MYMESS 0x40A   ; the tray program's private message
!define WM_QUIT_REQ 0x401 ; its quit request code

Name "Zanto"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zanto"
BrandingText "Zanto"

!define MUI_ICON "../resources/Zanto.ico"
!define MUI_UNICON "../resources/Zanto.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Zanty.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Zanto jetzt starten"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Asks every running tray program to quit (its window class is "ZZ") and waits up to 5 s,
; so that its files can be replaced or removed.
!macro QuitRunning un
Function ${un}QuitRunning
  StrCpy $1 0
  ${Do}
    FindWindow $0 "ZZ"
    ${If} $0 == 0
    ${OrIf} $1 >= 25
      ${Break}
    ${EndIf}
    SendMessage $0 ${WM_MYMESS} 0 ${WM_QUIT_REQ} /TIMEOUT=1000
    Sleep 200
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro QuitRunning ""
!insertmacro QuitRunning "un."

Section "Zanto"
  Call QuitRunning
  SetOutPath "$INSTDIR"
  File "/oname=Zanty.exe" "${ZANTY}"
  File "/oname=Zanto.dll" "${ZANTO}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zanto.lnk" "$INSTDIR\Zanty.exe" "" "$INSTDIR\Zanty.exe" 0 SW_SHOWNORMAL "" "Beträge zwischen Euro und den früheren Euro-Währungen umrechnen"
  WriteRegStr HKCU "${RUN_KEY}" "Zanto" '"$INSTDIR\Zanty.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zanto"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Zanty.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.QuitRunning
  Delete "$INSTDIR\Zanty.exe"
  Delete "$INSTDIR\Zanto.dll"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zanto.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Zanto"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
