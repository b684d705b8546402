# Builds the Windows installer (packaging/windows) twice around a stand-in for the deployed
# folder, an older version holding a file that the newer one no longer has, and then,
# silently under Wine: installs the older one, puts a data file where Quenza keeps it
# (data beside quenza.exe), installs the newer one over it and uninstalls. After each step
# it checks the installed files, the Start-menu shortcut and the uninstall entry, and that
# the data file is untouched.
#   cmake -DWINE=<wine> -DMAKENSIS=<makensis> -DPROGRAM=<a Windows program> -DVERSION=<x.y.z>
#         -DPACKAGING_DIR=<packaging/windows> -DWORK_DIR=<folder> -P InstallerUnderWine.cmake
# with WINEPREFIX naming a prefix that exists.
cmake_minimum_required(VERSION 3.25)
set(uninstall_key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\com.tavlinworks.quenza-trial")
set(old_version 0.9.0)

# Output goes through a file, not a pipe: a wineserver that a command starts keeps the
# pipe open for the seconds it lingers after its last program, and reading a pipe waits for that.
function(execute result output)
    set(log "${WORK_DIR}/command.log")
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_FILE "${log}" ERROR_FILE "${log}.err")
    file(READ "${log}" out)
    file(READ "${log}.err" err)
    set(${result} "${status}" PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

function(run)
    execute(result output ${ARGN})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

# The value of one entry of the uninstall key; empty when the key or the entry is missing.
function(uninstall_entry name result)
    execute(status output ${WINE} reg query ${uninstall_key} /v ${name})
    set(value "")
    if(status EQUAL 0 AND output MATCHES "${name} +REG_[A-Z_]+ +([^\r\n]*)")
        set(value "${CMAKE_MATCH_1}")
    endif()
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

# The user's folder in the prefix: the one under drive_c/users that is not Public.
file(GLOB users LIST_DIRECTORIES true RELATIVE "$ENV{WINEPREFIX}/drive_c/users" "$ENV{WINEPREFIX}/drive_c/users/*")
list(REMOVE_ITEM users Public)
list(LENGTH users user_count)
if(NOT user_count EQUAL 1)
    fail("Expected one user in $ENV{WINEPREFIX}/drive_c/users, found: ${users}")
endif()
set(profile "$ENV{WINEPREFIX}/drive_c/users/${users}")
set(install_dir "${profile}/AppData/Local/Programs/Quenza")
set(install_dir_windows "C:\\users\\${users}\\AppData\\Local\\Programs\\Quenza")
set(shortcut "${profile}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quenza.lnk")
set(data_file "${install_dir}/data/local-storage.json")

# A run that stopped half-way leaves an installation behind: start from none.
file(REMOVE_RECURSE "${install_dir}" "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(REMOVE "${shortcut}")
execute(result output ${WINE} reg delete ${uninstall_key} /f)

# The two deployed folders: files in the folder itself and in nested folders, as
# windeployqt leaves them. The files hold their version, so a replaced one shows.
set(new_files quenza.exe platforms/qwindows.dll qml/QtQuick/qmldir)
set(old_files quenza.exe platforms/qwindows.dll old-only.dll)
foreach(version old new)
    set(folder "${WORK_DIR}/${version}")
    file(MAKE_DIRECTORY "${folder}/platforms" "${folder}/qml/QtQuick")
    file(COPY_FILE "${PROGRAM}" "${folder}/quenza.exe")
    file(APPEND "${folder}/quenza.exe" "${version}")
    foreach(file IN LISTS ${version}_files)
        if(NOT file STREQUAL "quenza.exe")
            file(WRITE "${folder}/${file}" "${file} of the ${version} version")
        endif()
    endforeach()
endforeach()
set(old_setup_version ${old_version})
set(new_setup_version ${VERSION})
foreach(version old new)
    run(${CMAKE_COMMAND} -DPAYLOAD=${WORK_DIR}/${version} -DOUTPUT=${WORK_DIR}/${version}-files.nsh
        -P ${PACKAGING_DIR}/InstallerFiles.cmake)
    run(${MAKENSIS} -V2 -DVERSION=${${version}_setup_version} -DFILES=${WORK_DIR}/${version}-files.nsh
        -DOUTFILE=${WORK_DIR}/${version}-setup.exe ${PACKAGING_DIR}/quenza.nsi)
endforeach()

# What an installation of `version` (old or new) must look like.
function(check_installed version)
    foreach(file IN LISTS ${version}_files)
        if(NOT EXISTS "${install_dir}/${file}")
            fail("${version} version: ${file} was not installed")
        endif()
        file(SHA256 "${install_dir}/${file}" installed)
        file(SHA256 "${WORK_DIR}/${version}/${file}" deployed)
        if(NOT installed STREQUAL deployed)
            fail("${version} version: the installed ${file} is not the deployed one")
        endif()
    endforeach()
    if(NOT EXISTS "${install_dir}/uninstall.exe")
        fail("${version} version: no uninstaller")
    endif()
    # The shortcut names the program by its full path.
    if(NOT EXISTS "${shortcut}")
        fail("${version} version: no Start-menu shortcut")
    endif()
    file(STRINGS "${shortcut}" targets REGEX "quenza\\.exe$")
    if(NOT "${install_dir_windows}\\quenza.exe" IN_LIST targets)
        fail("${version} version: the shortcut does not start ${install_dir_windows}\\quenza.exe: ${targets}")
    endif()
    set(expected_entries
        "DisplayName=Quenza" "DisplayVersion=${${version}_setup_version}" "Publisher=Tavlin Works"
        "InstallLocation=${install_dir_windows}" "DisplayIcon=${install_dir_windows}\\quenza.exe"
        "UninstallString=\"${install_dir_windows}\\uninstall.exe\""
        "QuietUninstallString=\"${install_dir_windows}\\uninstall.exe\" /S")
    foreach(entry IN LISTS expected_entries)
        string(FIND "${entry}" "=" split)
        string(SUBSTRING "${entry}" 0 ${split} name)
        math(EXPR split "${split} + 1")
        string(SUBSTRING "${entry}" ${split} -1 expected)
        uninstall_entry(${name} value)
        if(NOT value STREQUAL expected)
            fail("${version} version: uninstall entry ${name} is \"${value}\", expected \"${expected}\"")
        endif()
    endforeach()
endfunction()

function(check_data_kept step)
    set(kept "")
    if(EXISTS "${data_file}")
        file(READ "${data_file}" kept)
    endif()
    if(NOT kept STREQUAL "{\"a\":\"kept\"}")
        fail("${step}: the data file was changed or removed")
    endif()
endfunction()

run(${WINE} ${WORK_DIR}/old-setup.exe /S)
check_installed(old)
file(WRITE "${data_file}" "{\"a\":\"kept\"}")

run(${WINE} ${WORK_DIR}/new-setup.exe /S)
check_installed(new)
if(EXISTS "${install_dir}/old-only.dll")
    fail("The upgrade left the older version's old-only.dll behind")
endif()
check_data_kept("The upgrade")

# As Apps & features runs it: the uninstaller copies itself away, starts the copy and
# returns, so wait for the copy's last step, the uninstall entry going.
run(${WINE} "${install_dir}/uninstall.exe" /S)
string(TIMESTAMP started "%s")
while(TRUE)
    execute(status output ${WINE} reg query ${uninstall_key})
    if(NOT status EQUAL 0)
        break()
    endif()
    string(TIMESTAMP now "%s")
    math(EXPR waited "${now} - ${started}")
    if(waited GREATER 60)
        fail("The uninstaller did not remove the uninstall entry within 60 s")
    endif()
endwhile()
foreach(file IN LISTS new_files ITEMS uninstall.exe platforms qml)
    if(EXISTS "${install_dir}/${file}")
        fail("The uninstaller left ${file} behind")
    endif()
endforeach()
if(EXISTS "${shortcut}")
    fail("The uninstaller left the Start-menu shortcut behind")
endif()
check_data_kept("Uninstalling")
file(GLOB left RELATIVE "${install_dir}" "${install_dir}/*")
if(NOT left STREQUAL "data")
    fail("After uninstalling, the program folder holds ${left}, expected only data")
endif()
