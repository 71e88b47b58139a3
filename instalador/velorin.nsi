; The installer of Velorin for Windows, in Spanish: for the current user
; without administrator rights, under %LOCALAPPDATA%\Programs\Velorin, or
; for all users when it has the rights; /S installs and uninstalls silently.
; Built by makensis from instalador/CMakeLists.txt:
;   makensis -DVERSION=... -DFICHEROS=<folder of the files> -DSALIDA=<installer> velorin.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCTO "Velorin"
!define EDITOR "Los desarrolladores de Velorin"
!define CLAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorin"

; For the current user unless asked, and where an earlier install went.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCTO}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${CLAVE}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${CLAVE}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${PRODUCTO} ${VERSION}"
OutFile "${SALIDA}"
BrandingText "${PRODUCTO} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1034 "ProductName" "${PRODUCTO}"
VIAddVersionKey /LANG=1034 "FileDescription" "Instalador de ${PRODUCTO}"
VIAddVersionKey /LANG=1034 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "LegalCopyright" "Copyright (c) 2026 ${EDITOR}. Licencia MIT."

!define MUI_ICON "${FICHEROS}\logo.ico"
!define MUI_UNICON "${FICHEROS}\logo.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velorin.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FICHEROS}\LICENCIA.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Velorin"
  ; The folder above, %LOCALAPPDATA%\Programs, may be made here: if so, the
  ; uninstaller removes it too, once it is empty.
  ${GetParent} "$INSTDIR" $0
  ${IfNot} ${FileExists} "$0\*.*"
    StrCpy $1 "1"
  ${Else}
    ReadRegStr $1 SHCTX "${CLAVE}" "CarpetaDeArribaNueva"
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; Over an earlier version, the same files, replaced.
  File "${FICHEROS}\Velorin.exe"
  File "${FICHEROS}\VelorinLongitud.exe"
  File "${FICHEROS}\velorin-lote.exe"
  ; What velorin-lote.exe loads and reads beside itself: PROJ, its database
  ; and the IGN's grid.
  File "${FICHEROS}\velorin-proj.dll"
  File "${FICHEROS}\proj.db"
  File "${FICHEROS}\es_ign_SPED2ETV2.tif"
  File "${FICHEROS}\LICENCIA.txt"
  File "${FICHEROS}\LEAME.txt"
  WriteUninstaller "$INSTDIR\Desinstalar.exe"

  ; The QGIS plugin, into the user's QGIS 3 profile and QGIS 4 profile,
  ; each when QGIS has made it (QGIS 4 keeps its profiles apart from QGIS
  ; 3's): the installing user's own, whoever the programs are installed for.
  SetShellVarContext current
  StrCpy $2 "$APPDATA\QGIS\QGIS3\profiles\default\python\plugins"
  StrCpy $3 "$APPDATA\QGIS\QGIS4\profiles\default\python\plugins"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetShellVarContext all
  ${EndIf}
  ${If} ${FileExists} "$2\*.*"
    SetOutPath "$2\velorin"
    File /r "${FICHEROS}\qgis\velorin\*.*"
    WriteRegStr SHCTX "${CLAVE}" "ComplementoQgis" "$2\velorin"
    SetOutPath "$INSTDIR"
  ${EndIf}
  ${If} ${FileExists} "$3\*.*"
    SetOutPath "$3\velorin"
    File /r "${FICHEROS}\qgis\velorin\*.*"
    WriteRegStr SHCTX "${CLAVE}" "ComplementoQgis4" "$3\velorin"
    SetOutPath "$INSTDIR"
  ${EndIf}

  CreateDirectory "$SMPROGRAMS\${PRODUCTO}"
  CreateShortcut "$SMPROGRAMS\${PRODUCTO}\Velorin.lnk" "$INSTDIR\Velorin.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCTO}\VelorinLongitud.lnk" "$INSTDIR\VelorinLongitud.exe"

  ; Apps and features, for this user or for all, as installed.
  WriteRegStr SHCTX "${CLAVE}" "DisplayName" "${PRODUCTO}"
  WriteRegStr SHCTX "${CLAVE}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${CLAVE}" "Publisher" "${EDITOR}"
  WriteRegStr SHCTX "${CLAVE}" "DisplayIcon" "$INSTDIR\Velorin.exe,0"
  WriteRegStr SHCTX "${CLAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${CLAVE}" "UninstallString" '"$INSTDIR\Desinstalar.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${CLAVE}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /$MultiUser.InstallMode /S'
  ${If} $1 == "1"
    WriteRegStr SHCTX "${CLAVE}" "CarpetaDeArribaNueva" "1"
  ${EndIf}
  WriteRegDWORD SHCTX "${CLAVE}" "NoModify" 1
  WriteRegDWORD SHCTX "${CLAVE}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${CLAVE}" "EstimatedSize" "$0"
SectionEnd

; Every file, shortcut and key the installer made, and nothing else: the
; folders go only if nothing of anyone else's is left in them.
Section "Uninstall"
  Delete "$INSTDIR\Velorin.exe"
  Delete "$INSTDIR\VelorinLongitud.exe"
  Delete "$INSTDIR\velorin-lote.exe"
  Delete "$INSTDIR\velorin-proj.dll"
  Delete "$INSTDIR\proj.db"
  Delete "$INSTDIR\es_ign_SPED2ETV2.tif"
  Delete "$INSTDIR\LICENCIA.txt"
  Delete "$INSTDIR\LEAME.txt"
  Delete "$INSTDIR\Desinstalar.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${CLAVE}" "CarpetaDeArribaNueva"
  ${If} $0 == "1"
    ${GetParent} "$INSTDIR" $1
    RMDir "$1"
  ${EndIf}
  ; The plugin, where the installer put it.
  ReadRegStr $0 SHCTX "${CLAVE}" "ComplementoQgis"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\metadata.txt"
    RMDir /r "$0"
  ${EndIf}
  ReadRegStr $0 SHCTX "${CLAVE}" "ComplementoQgis4"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\metadata.txt"
    RMDir /r "$0"
  ${EndIf}
  Delete "$SMPROGRAMS\${PRODUCTO}\Velorin.lnk"
  Delete "$SMPROGRAMS\${PRODUCTO}\VelorinLongitud.lnk"
  RMDir "$SMPROGRAMS\${PRODUCTO}"
  DeleteRegKey SHCTX "${CLAVE}"
SectionEnd
