; The Windows installer of Quenza, built with NSIS 3 from the folder windeployqt made:
;   makensis /DVERSION=1.0.0 /DFILES=<file list from InstallerFiles.cmake> /DOUTFILE=<setup.exe>
;            [/DSIGN=<command that signs the file named by %1>] quenza.nsi
;
; Per user, with no administrator rights: the program goes to
; %LOCALAPPDATA%\Programs\Quenza, the shortcut to the user's Start menu, the uninstall entry
; (Apps & features) to HKEY_CURRENT_USER. A new version replaces an installed one in its
; folder. Quenza keeps its settings in "data" beside quenza.exe when it can write there,
; which it can in this folder: the uninstaller removes the files the installer brought,
; by name, and leaves that folder (and the folder around it) in place.

; Quenza is a 64-bit program, and so is its installer: Debian's NSIS has the 64-bit stubs,
; the official Windows download of NSIS does not.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!macro Required name
  !ifndef ${name}
    !error "${name} must be defined (see the head of quenza.nsi)"
  !endif
!macroend
!insertmacro Required VERSION
!insertmacro Required FILES
!insertmacro Required OUTFILE

!define PRODUCT "Quenza"
!define PUBLISHER "Tavlin Works"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\com.tavlinworks.quenza-trial"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An installed copy is upgraded where it is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

; Signed as the last step of the build, the uninstaller before it goes into the installer.
!ifdef SIGN
  !finalize '${SIGN}' = 0
  !uninstfinalize '${SIGN}' = 0
!endif

Var installed

!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderWhenInstalled
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\quenza.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is used where Windows speaks none of them: Quenza's own first language.
!insertmacro MUI_LANGUAGE "TradChinese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

Function .onInit
  ReadRegStr $installed HKCU "${UNINSTALL_KEY}" "InstallLocation"
FunctionEnd

; An upgrade goes into the folder of the installed version, where its data is.
Function SkipFolderWhenInstalled
  ${If} $installed != ""
    Abort
  ${EndIf}
FunctionEnd

Section
  ; The installed version's uninstaller takes away its files (files this version no longer
  ; has among them) and keeps the data; it runs in place (_?=) so that it is waited for.
  ${If} $installed != ""
  ${AndIf} ${FileExists} "$installed\uninstall.exe"
    ExecWait '"$installed\uninstall.exe" /S _?=$installed'
    Delete "$installed\uninstall.exe"
  ${EndIf}

  !insertmacro QuenzaInstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quenza.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quenza.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro QuenzaRemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; Only when empty: the data folder keeps it otherwise.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
