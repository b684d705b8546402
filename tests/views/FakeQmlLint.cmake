# A qmllint whose categories are those of Qt 6.8, for checking that QmlLint.cmake asks
# for what the tool has: `cmake -P FakeQmlLint.cmake -- <qmllint arguments>`.
# --help prints the categories the way QCommandLineParser wraps them. Otherwise, like
# qmllint, it refuses an option it does not know; and since every category that fails a
# run by default finds something here (as Qt's known false positives do), it passes only
# when unqualified access stays a warning and those others are turned into information.
set(categories
    "alias-cycle|Warn about alias cycles|warning"
    "unresolved-alias|Warn about aliases whose target property cannot be found|warning"
    "compiler|Warn about compiler issues|disable"
    "incompatible-type|Warn about objects, values or expressions of a type that does not fit|warning"
    "missing-property|Warn about bindings to properties that do not exist|warning"
    "signal-handler-parameters|Warn about bad signal handler parameters|warning"
    "unqualified|Warn about unqualified identifiers and how to fix them|warning"
    "unresolved-type|Warn about types that cannot be resolved|warning"
    "unused-imports|Warn about unused imports|info"
    "with|Warn about with statements as they can cause false positives when checking for unqualified access|warning")

set(arguments "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 4 ${last})
    list(APPEND arguments "${CMAKE_ARGV${i}}")
endforeach()

if(arguments STREQUAL "--help")
    set(help "Usage: qmllint [options] files\n\nOptions:\n")
    foreach(category IN LISTS categories)
        string(REPLACE "|" ";" category "${category}")
        list(GET category 0 name)
        list(GET category 1 text)
        list(GET category 2 level)
        # Wrapped at word ends under a wide option field, as the real help is.
        string(REPLACE " " ";" words "${text} (default: ${level})")
        set(line "")
        string(APPEND help "  --${name} <level>\n")
        foreach(word IN LISTS words)
            string(LENGTH "${line} ${word}" width)
            if(width GREATER 40)
                string(APPEND help "                                        ${line}\n")
                set(line "${word}")
            elseif(line STREQUAL "")
                set(line "${word}")
            else()
                string(APPEND line " ${word}")
            endif()
        endforeach()
        string(APPEND help "                                        ${line}\n")
    endforeach()
    string(APPEND help "  -h, --help                            Displays help on commandline options.\n"
                       "  -I, --qmldirs <directory>             Look for QML modules in specified\n"
                       "                                        directory\n")
    # On standard output, as QCommandLineParser prints it.
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${help}")
    return()
endif()

set(levels "")
set(files "")
list(LENGTH arguments count)
set(i 0)
while(i LESS count)
    list(GET arguments ${i} argument)
    math(EXPR i "${i} + 1")
    if(argument MATCHES "^--?(.+)$")
        set(name ${CMAKE_MATCH_1})
        set(known FALSE)
        if(name STREQUAL "I")
            set(known TRUE)
        endif()
        foreach(category IN LISTS categories)
            if(category MATCHES "^${name}\\|")
                set(known TRUE)
            endif()
        endforeach()
        if(NOT known OR NOT i LESS count)
            message(FATAL_ERROR "Unknown option '${name}'.")
        endif()
        list(GET arguments ${i} value)
        math(EXPR i "${i} + 1")
        set(level_${name} ${value})
    else()
        list(APPEND files ${argument})
    endif()
endwhile()

if(NOT files)
    message(FATAL_ERROR "No files given")
endif()
foreach(category IN LISTS categories)
    string(REPLACE "|" ";" category "${category}")
    list(GET category 0 name)
    list(GET category 2 default)
    set(level ${default})
    if(DEFINED level_${name})
        set(level ${level_${name}})
    endif()
    if(name STREQUAL "unqualified")
        set(expected warning)
    elseif(default STREQUAL "warning")
        set(expected info)
    else()
        set(expected ${default})
    endif()
    if(NOT level STREQUAL expected)
        message(FATAL_ERROR "Warning: ${name} found something in ${files} (run at ${level}, expected ${expected})")
    endif()
endforeach()
