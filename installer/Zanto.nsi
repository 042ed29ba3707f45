; Zanto-Setup.exe: per-user installation of the tray program, its converter library and help.
; makensis -DVERSION=<x.y.z> -DZANTY=<Zanty.exe> -DZANTO=<Zanto.dll> -DHLP=<Zanto.hlp>
;          -DCHM=<Zanto.chm> -DOUTFILE=<Zanto-Setup.exe> -DZANGEN=<ZanGen.nsh> Zanto.nsi
; ZanGen.nsh: the program's class and messages, which the build writes from protocol/ZanGen.h.
;   $LOCALAPPDATA\Programs\Zanto   Zanty.exe, Zanto.dll, Zanto.hlp, Zanto.chm, Uninstall.exe
;   $SMPROGRAMS\Zanto.lnk          Start-menu entry
;   $SMPROGRAMS\Zanto-Hilfe.lnk    opens Zanto.chm
;   HKCU ...\Run "Zanto"           starts the tray program when the user logs on
;   HKCU ...\Uninstall\Zanto       the entry under installed programs
; The uninstaller removes all of these and the settings (HKCU\Software\Zanto). Installer and
; uninstaller first end every running Zanto, also one with an open dialog, and wait until it has
; ended; one that does not end is reported (Wiederholen/Abbrechen; /S: exit code 2), and then
; nothing is changed. An installation over a running Zanto starts the new one afterwards, also
; when silent; the settings stay as they are.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
; A file that cannot be written ends the installation: never "installed" over old files.
AllowSkipFiles off

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "${ZANGEN}"

!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanto"
!define SETTINGS_KEY "Software\Zanto"
!define ANSWER_TIMEOUT 3000 ; ms that one program may take to answer the request
!define END_TIMEOUT 5000    ; ms that it may take to end after that
!define END_MAX 16        ; programs ended at most; a window that stays counts as not ended
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0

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
Var started    ; 1 when this installation started the new Zanto

; Ends the tray program whose window is $0 and waits for its process: $R0 is 1 when it ended.
; Its answer to the request comes after it closed its dialogs; the process ends a moment later.
!macro EndOne un
Function ${un}EndOne
  Push $1
  Push $2
  Push $3
  StrCpy $R0 0
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2'
  System::Call 'user32::RegisterWindowMessage(t "${ZanGen_EndForUpdate}") i .r3'
  SendMessage $0 $3 0 0 /TIMEOUT=${ANSWER_TIMEOUT}
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i ${END_TIMEOUT}) i .r3'
    System::Call 'kernel32::CloseHandle(p r2)'
    ${If} $3 == ${WAIT_OBJECT_0}
      StrCpy $R0 1
    ${EndIf}
  ${Else}
    ; Without access to the process, its window tells: it goes when the process ends.
    StrCpy $3 0
    ${DoWhile} $3 < ${END_TIMEOUT}
      ${IfNot} ${Cmd} `IsWindow $0`
        StrCpy $R0 1
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $3 $3 + 100
    ${Loop}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro EndOne ""
!insertmacro EndOne "un."

; Ends every running Zanto of this user, one after the other: $R0 is 1 when none runs any
; more, 0 when one did not end in time. $R1 is 1 when one was running.
!macro EndRunning un
Function ${un}EndRunning
  Push $0
  Push $1
  StrCpy $R0 1
  StrCpy $R1 0
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${ZanGen_ClassName}"
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    StrCpy $R1 1
    IntOp $1 $1 + 1
    ${If} $1 > ${END_MAX}
      StrCpy $R0 0
      ${Break}
    ${EndIf}
    Call ${un}EndOne
    ${If} $R0 == 0
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro EndRunning ""
!insertmacro EndRunning "un."

; Ends every running Zanto, or aborts after telling the user so (/S: at once, exit code 2).
; Nothing has been changed when it aborts. $wasRunning is 1 when a Zanto was running.
!macro EndRunningOrAbort un what
  ${Do}
    Call ${un}EndRunning
    ${If} $R1 == 1
      StrCpy $wasRunning 1
    ${EndIf}
    ${If} $R0 == 1
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Zanto läuft noch und ließ sich nicht beenden.$\r$\n$\r$\nBitte beenden Sie Zanto selbst (Rechtsklick auf das Zanto-Symbol im Infobereich, dann „Zanto beenden“) und wählen Sie „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ beendet die ${what}, ohne etwas zu ändern." /SD IDCANCEL IDRETRY`
      SetErrorLevel 2
      Abort "Zanto läuft noch: Die ${what} wurde abgebrochen, nichts wurde geändert."
    ${EndIf}
  ${Loop}
!macroend

; The finish page's "Zanto jetzt starten": not a second one after an upgrade restarted it.
Function StartIfNotRunning
  FindWindow $0 "${ZanGen_ClassName}"
  ${If} $started != 1
  ${AndIf} $0 == 0
    Exec '"$INSTDIR\Zanty.exe"'
  ${EndIf}
FunctionEnd

Section "Zanto"
  !insertmacro EndRunningOrAbort "" "Installation"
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
    StrCpy $started 1
  ${EndIf}
SectionEnd

; Deletes a file of the program folder, or aborts after telling the user (/S: at once, exit
; code 2) while it cannot be deleted; the uninstall entry then stays for another attempt.
!macro DeleteOrAbort file
  ${Do}
    ClearErrors
    Delete "$INSTDIR\${file}"
    ${IfNot} ${FileExists} "$INSTDIR\${file}"
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Die Datei „$INSTDIR\${file}“ lässt sich nicht entfernen, wohl weil ein anderes Programm sie geöffnet hat.$\r$\n$\r$\nBitte schließen Sie dieses Programm und wählen Sie „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ beendet die Deinstallation; Zanto lässt sich später wieder deinstallieren." /SD IDCANCEL IDRETRY`
      SetErrorLevel 2
      Abort "„$INSTDIR\${file}“ ließ sich nicht entfernen: Die Deinstallation wurde abgebrochen."
    ${EndIf}
  ${Loop}
!macroend

Section "Uninstall"
  !insertmacro EndRunningOrAbort "un." "Deinstallation"
  !insertmacro DeleteOrAbort Zanty.exe
  !insertmacro DeleteOrAbort Zanto.dll
  !insertmacro DeleteOrAbort Zanto.hlp
  !insertmacro DeleteOrAbort Zanto.chm
  ; WinHlp32 keeps its contents and search state beside the help file.
  !insertmacro DeleteOrAbort Zanto.gid
  !insertmacro DeleteOrAbort Zanto.fts
  !insertmacro DeleteOrAbort Zanto.ftg
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zanto.lnk"
  Delete "$SMPROGRAMS\Zanto-Hilfe.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "Zanto"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  ; Files of the user's own stay where they are, and so does the folder that holds them.
  ${If} ${FileExists} "$INSTDIR\*.*"
    DetailPrint "Der Ordner „$INSTDIR“ enthält noch andere Dateien und bleibt erhalten."
  ${EndIf}
SectionEnd
