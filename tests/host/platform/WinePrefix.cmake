# Makes Wine's prefix ($WINEPREFIX) and home folder ($HOME) on the first run and does
# nothing once they are there. Run with -DWINE=<path of wine>.
file(MAKE_DIRECTORY "$ENV{HOME}")
if(EXISTS "$ENV{WINEPREFIX}/system.reg")
    return()
endif()
string(TIMESTAMP started "%s")
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE result)
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
if(NOT result EQUAL 0 OR NOT EXISTS "$ENV{WINEPREFIX}/system.reg")
    message(FATAL_ERROR "Wine could not make its prefix in $ENV{WINEPREFIX} (${result})")
endif()
message(STATUS "Wine made its prefix in ${seconds} s")
