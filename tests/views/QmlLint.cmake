# Runs qmllint over the views: an unqualified access fails the run, every other category
# that would fail it is printed for reading only, and the categories it leaves out or only
# prints stay as they are. qmllint's categories differ between Qt versions (6.4 has
# "property" and "type", 6.8 "missing-property" and "unresolved-type") and it refuses an
# option it does not know, so the options are made from the categories its own --help lists.
#   cmake -DQMLLINT=<qmllint, or a list: program and arguments> -DIMPORT_DIR=<dir>
#         -DFILES=<QML files> -P QmlLint.cmake
execute_process(COMMAND ${QMLLINT} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "qmllint --help failed (${result})")
endif()

# One entry per category: its option line and the description lines wrapped under it.
string(REGEX MATCHALL "--[a-z][a-z0-9.-]* <level>[^\n]*(\n[ \t]+[^ \t\n-][^\n]*)*" categories "${help}")
set(options "")
set(has_unqualified FALSE)
foreach(category IN LISTS categories)
    string(REGEX MATCH "^--([a-z][a-z0-9.-]*)" name "${category}")
    set(name ${CMAKE_MATCH_1})
    string(REGEX REPLACE "[ \t\n]+" " " category "${category}")
    if(name STREQUAL "unqualified")
        set(has_unqualified TRUE)
        list(APPEND options --unqualified warning)
    elseif(category MATCHES "\\(default: warning\\)")
        list(APPEND options --${name} info)
    endif()
endforeach()
# Without that category the run would check nothing it is meant to.
if(NOT has_unqualified)
    message(FATAL_ERROR "qmllint lists no --unqualified option:\n${help}")
endif()

execute_process(COMMAND ${QMLLINT} -I ${IMPORT_DIR} ${options} ${FILES} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "qmllint found unqualified access or a syntax error (${result})")
endif()
