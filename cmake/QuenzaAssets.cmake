# Compiles the text tables, the line icons and the type faces into a target's
# resources under :/quenza/. Icons and fonts are picked from node_modules
# (installed by `npm ci`, see scripts/setup.sh): only the files Quenza uses.

set(QUENZA_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules)

# The type face files loaded by FontLibrary.
set(QUENZA_FONT_FILES
    bricolage-grotesque/files/bricolage-grotesque-latin-700-normal.woff
    noto-sans-tc/files/noto-sans-tc-chinese-traditional-400-normal.woff
    noto-sans-tc/files/noto-sans-tc-chinese-traditional-700-normal.woff
    noto-sans-jp/files/noto-sans-jp-japanese-400-normal.woff
    noto-sans-jp/files/noto-sans-jp-japanese-700-normal.woff
    jetbrains-mono/files/jetbrains-mono-latin-400-normal.woff
    jetbrains-mono/files/jetbrains-mono-latin-700-normal.woff
)
# Slices of the Japanese face with the full-width punctuation of the Chinese texts,
# which the Traditional Chinese subset lacks (a quarter of a megabyte where the whole
# face is over five). Each is renamed "Noto Sans JP slice <n>":
# under the face's own name the font database would keep only one of them.
set(QUENZA_PUNCTUATION_SLICES 116 117 119)

function(quenza_add_assets target)
    if(NOT EXISTS ${QUENZA_NODE_MODULES}/@tabler/icons/icons/outline
       OR NOT EXISTS ${QUENZA_NODE_MODULES}/@fontsource)
        message(FATAL_ERROR "node_modules is missing or incomplete: run `bash scripts/setup.sh` "
                            "(or `npm ci` in ${PROJECT_SOURCE_DIR}) to install the icon and font packages.")
    endif()

    set(staging ${CMAKE_CURRENT_BINARY_DIR}/quenza-assets)
    set(map ${PROJECT_SOURCE_DIR}/assets/icons.map)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${map})

    set(files)
    configure_file(${map} ${staging}/icons/icons.map COPYONLY)
    list(APPEND files ${staging}/icons/icons.map)
    file(STRINGS ${map} lines REGEX "^[a-z]")
    foreach(line ${lines})
        string(REGEX MATCH "^([a-z0-9-]+) +(tabler|own):([a-z0-9-]+)$" matched "${line}")
        if(NOT matched)
            message(FATAL_ERROR "assets/icons.map: cannot read the line \"${line}\"")
        endif()
        set(id ${CMAKE_MATCH_1})
        if(CMAKE_MATCH_2 STREQUAL "tabler")
            set(source ${QUENZA_NODE_MODULES}/@tabler/icons/icons/outline/${CMAKE_MATCH_3}.svg)
        else()
            set(source ${PROJECT_SOURCE_DIR}/assets/icons/${CMAKE_MATCH_3}.svg)
        endif()
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "assets/icons.map: the drawing of \"${id}\" is missing: ${source}")
        endif()
        configure_file(${source} ${staging}/icons/${id}.svg COPYONLY)
        list(APPEND files ${staging}/icons/${id}.svg)
    endforeach()

    # The faces are unwrapped from WOFF at build time and stored uncompressed, so that
    # starting Quenza does not inflate several megabytes of type each time a face opens.
    set(fonts)
    foreach(font ${QUENZA_FONT_FILES})
        set(source ${QUENZA_NODE_MODULES}/@fontsource/${font})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "font file missing from node_modules: ${source} (run `npm ci`)")
        endif()
        get_filename_component(name ${font} NAME_WE)
        set(unwrapped ${staging}/fonts/${name}.otf)
        add_custom_command(OUTPUT ${unwrapped}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}/fonts
            COMMAND woff-to-sfnt ${source} ${unwrapped}
            DEPENDS woff-to-sfnt ${source}
            COMMENT "Unwrapping the type face ${name}"
            VERBATIM)
        list(APPEND fonts ${unwrapped})
    endforeach()
    foreach(slice ${QUENZA_PUNCTUATION_SLICES})
        foreach(weight 400 700)
            set(name noto-sans-jp-${slice}-${weight}-normal)
            set(source ${QUENZA_NODE_MODULES}/@fontsource/noto-sans-jp/files/${name}.woff)
            if(NOT EXISTS ${source})
                message(FATAL_ERROR "font file missing from node_modules: ${source} (run `npm ci`)")
            endif()
            set(unwrapped ${staging}/fonts/${name}.otf)
            add_custom_command(OUTPUT ${unwrapped}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}/fonts
                COMMAND woff-to-sfnt ${source} ${unwrapped} "Noto Sans JP slice ${slice}"
                DEPENDS woff-to-sfnt ${source}
                COMMENT "Unwrapping the type face ${name}"
                VERBATIM)
            list(APPEND fonts ${unwrapped})
        endforeach()
    endforeach()
    qt_add_resources(${target} quenza_fonts PREFIX /quenza BASE ${staging} FILES ${fonts} OPTIONS --no-compress)

    # The text tables: one per layer and language.
    set(tables main.en.json main.ja.json main.zh-TW.json terms.en.json terms.ja.json terms.zh-TW.json)
    foreach(name ${tables})
        set(table ${PROJECT_SOURCE_DIR}/src/i18n/${name})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
        configure_file(${table} ${staging}/i18n/${name} COPYONLY)
        list(APPEND files ${staging}/i18n/${name})
    endforeach()

    qt_add_resources(${target} quenza_assets PREFIX /quenza BASE ${staging} FILES ${files})
endfunction()
