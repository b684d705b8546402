# Precompiled headers, where they pay. Measured one file at a time (-O2 -g, GCC 12, before
# RelWithDebInfo took -g1):
# - a library file spends about a third of its time parsing nlohmann/json, QCoro and
#   Qt Core's basics: quenza_base parses them once and every other library of ours
#   reuses that parse (DeckStore.cpp: 14.2 s, 10.0 s with it);
# - a file the QML compiler writes spends half of its time in the QML engine's headers:
#   quenza_views has those precompiled (HotkeyCard_qml.cpp: 5.4 s, 2.9 s with it).
# Test programs are left out: they gained 7%, and reading a precompiled header costs
# their near-empty moc files more than that. Larger sets (all of Qt Core, Qt Quick)
# made every file slower: reading a 300 MB header costs more than the parse it saves.
#
# A reused header must be built with the same flags as the file that reads it: the
# flags here are the project's own for every target, and the reusing targets only add
# Qt's QT_*_LIB definitions, which these headers never read. GCC says so
# (-Winvalid-pch) when it has to fall back to parsing.

set(QUENZA_COMMON_PRECOMPILED_HEADERS
    <algorithm> <functional> <memory> <optional> <vector>
    <QObject> <QString> <QStringList> <QList> <QHash> <QVariant>
    <nlohmann/json.hpp>
    <QCoro/QCoroTask>)

# What the QML compiler's files include.
set(QUENZA_VIEWS_PRECOMPILED_HEADERS
    <type_traits>
    <QtCore/qdatetime.h> <QtCore/qobject.h> <QtCore/qstring.h> <QtCore/qstringlist.h> <QtCore/qurl.h>
    <QtCore/qvariant.h>
    <QtQml/qqmlprivate.h> <QtQml/qjsengine.h> <QtQml/qjsprimitivevalue.h> <QtQml/qjsvalue.h>
    <QtQml/qqmlcomponent.h> <QtQml/qqmlcontext.h> <QtQml/qqmlengine.h>)

# Whether `target`, one of ours, links `dependency` directly or through other targets of
# ours; sets `result` in the caller.
function(quenza_links target dependency result)
    set(seen ${ARGN})
    get_target_property(type ${target} TYPE)
    set(direct "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(linked IN LISTS direct interface)
        if(linked STREQUAL dependency)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        # $<LINK_ONLY:x> and other generator expressions name no target to follow.
        if(NOT TARGET "${linked}" OR linked IN_LIST seen)
            continue()
        endif()
        get_target_property(imported ${linked} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND seen ${linked})
        quenza_links(${linked} ${dependency} found ${seen})
        if(found)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# Every library under `directory` (and its subdirectories) that uses nlohmann/json
# reuses quenza_base's headers, and sees QCoro's headers, which they include. Libraries
# of generated code only (resources, the QML cache loader, the plugin's init) are left
# out: their files are small and plain.
function(quenza_reuse_precompiled_headers directory)
    get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$"
           OR target MATCHES "^(quenza_base|quenza_views)$"
           OR target MATCHES "_resources_[0-9]+$|_qmlcache$|_init$|plugin$")
            continue()
        endif()
        quenza_links(${target} nlohmann_json::nlohmann_json uses_json)
        if(uses_json)
            target_precompile_headers(${target} REUSE_FROM quenza_base)
            target_include_directories(${target} SYSTEM PRIVATE
                $<TARGET_PROPERTY:QCoro6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
        endif()
    endforeach()
    get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        quenza_reuse_precompiled_headers(${subdirectory})
    endforeach()
endfunction()
