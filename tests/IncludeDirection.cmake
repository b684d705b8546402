# Fails when a file under SOURCE_DIR/src includes a header of a layer above its own, or of
# another room on the same floor: each folder may include its own headers and those of the
# floors below it. Run as: cmake -DSOURCE_DIR=<checkout> -P IncludeDirection.cmake
#
# The floors, from the bottom up; rooms of one floor are written together, apart by a
# space, and may not include each other. A folder of src/ with code that is missing here fails
# the check, so a new one gets its place on purpose.
set(floors
    "base"
    "pictures"
    "host vts"
    "motion"
    "deck"
    "control"
    "views"
    "app")

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -P IncludeDirection.cmake")
endif()
set(src "${SOURCE_DIR}/src")

set(floor 0)
foreach(rooms IN LISTS floors)
    string(REPLACE " " ";" rooms "${rooms}")
    foreach(room IN LISTS rooms)
        set(floor_of_${room} ${floor})
    endforeach()
    math(EXPR floor "${floor} + 1")
endforeach()
set(faults "")
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" room "${file}")
    if(NOT DEFINED floor_of_${room})
        list(APPEND faults "src/${room}/ has no floor in tests/IncludeDirection.cmake")
        continue()
    endif()
    get_filename_component(folder "${src}/${file}" DIRECTORY)
    file(STRINGS "${src}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        # A path beside the file ("Foo.h", "../deck/Foo.h") or from src/ ("deck/Foo.h").
        get_filename_component(beside "${folder}/${included}" ABSOLUTE)
        if(EXISTS "${beside}")
            set(target "${beside}")
        else()
            set(target "${src}/${included}")
        endif()
        file(RELATIVE_PATH target "${src}" "${target}")
        string(REGEX MATCH "^[^/]+" target_room "${target}")
        if(target_room STREQUAL room OR NOT DEFINED floor_of_${target_room})
            continue()
        endif()
        if(NOT floor_of_${target_room} LESS floor_of_${room})
            list(APPEND faults "src/${file} includes \"${included}\": ${target_room}/ is not below ${room}/")
        endif()
    endforeach()
endforeach()

if(faults)
    list(REMOVE_DUPLICATES faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "include direction: ${checked} files, every include from its own room or a floor below")
