; Zanto-Setup.exe: per-user installation of the tray program, its converter library and help.
; makensis -DVERSION=<x.y.z> -DZANTY=<Zanty.exe> -DZANTO=<Zanto.dll> -DHLP=<Zanto.hlp>
;          -DCHM=<Zanto.chm> -DOUTFILE=<Zanto-Setup.exe> Zanto.nsi
;   $LOCALAPPDATA\Programs\Zanto   Zanty.exe, Zanto.dll, Zanto.hlp, Zanto.chm, Uninstall.exe
;   $SMPROGRAMS\Zanto.lnk          Start-menu entry
;   $SMPROGRAMS\Zanto-Hilfe.lnk    opens Zanto.chm
;   HKCU ...\Run "Zanto"           starts the tray program when the user logs on
;   HKCU ...\Uninstall\Zanto       the entry under installed programs
; The uninstaller removes all of these and the settings (HKCU\Software\Zanto). An installation
; over a running Zanto ends it and starts the new one afterwards, also when silent (/S).

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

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
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Zanto jetzt starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartIfNotRunning
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Zanto"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "Quendalor"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Zanto – Installationsprogramm"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "© Quendalor"
VIAddVersionKey /LANG=${LANG_GERMAN} "InternalName" "Zanto-Setup.exe"
VIAddVersionKey /LANG=${LANG_GERMAN} "OriginalFilename" "Zanto-Setup.exe"

Var wasRunning ; 1 when this installation ended a running Zanto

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

; The finish page's "Zanto jetzt starten": not a second one after an upgrade restarted it.
Function StartIfNotRunning
  FindWindow $0 "ZZ"
  ${If} $0 == 0
    Exec '"$INSTDIR\Zanty.exe"'
  ${EndIf}
FunctionEnd

Section "Zanto"
  FindWindow $0 "ZZ"
  ${If} $0 != 0
    StrCpy $wasRunning 1
  ${EndIf}
  Call QuitRunning
  SetOutPath "$INSTDIR"
  File "/oname=Zanty.exe" "${ZANTY}"
  File "/oname=Zanto.dll" "${ZANTO}"
  File "/oname=Zanto.hlp" "${HLP}"
  File "/oname=Zanto.chm" "${CHM}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zanto.lnk" "$INSTDIR\Zanty.exe" "" "$INSTDIR\Zanty.exe" 0 SW_SHOWNORMAL "" "Beträge zwischen Euro und den früheren Euro-Währungen umrechnen"
  CreateShortCut "$SMPROGRAMS\Zanto-Hilfe.lnk" "$INSTDIR\Zanto.chm" "" "" 0 SW_SHOWNORMAL "" "Hilfe zu Zanto"
  WriteRegStr HKCU "${RUN_KEY}" "Zanto" '"$INSTDIR\Zanty.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zanto"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Zanty.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quendalor"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; The settings in HKCU\Software\Zanto are left as they are: the new program reads them.
  ${If} $wasRunning == 1
    Exec '"$INSTDIR\Zanty.exe"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  Call un.QuitRunning
  Delete "$INSTDIR\Zanty.exe"
  Delete "$INSTDIR\Zanto.dll"
  Delete "$INSTDIR\Zanto.hlp"
  Delete "$INSTDIR\Zanto.chm"
  ; WinHlp32 keeps its contents and search state beside the help file.
  Delete "$INSTDIR\Zanto.gid"
  Delete "$INSTDIR\Zanto.fts"
  Delete "$INSTDIR\Zanto.ftg"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zanto.lnk"
  Delete "$SMPROGRAMS\Zanto-Hilfe.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Zanto"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
