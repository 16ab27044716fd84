# The embedded font faces, made at build time from free Debian fonts renamed to the
# families the style sheet uses, and compiled into the binary.
set(_tlwg /usr/share/fonts/truetype/tlwg)
set(_roboto /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(REVEZ_FONT_FACES
    "${_tlwg}/Laksaman.ttf|PRASANMIT|Regular|PRASANMIT-Regular.ttf"
    "${_tlwg}/Laksaman-Italic.ttf|PRASANMIT|Italic|PRASANMIT-Italic.ttf"
    "${_tlwg}/Laksaman-Bold.ttf|PRASANMIT|Bold|PRASANMIT-Bold.ttf"
    "${_tlwg}/Laksaman-BoldItalic.ttf|PRASANMIT|Bold Italic|PRASANMIT-BoldItalic.ttf"
    "${_roboto}/Roboto-Regular.ttf|RobotoRegular|Regular|RobotoRegular.ttf"
    "${_roboto}/Roboto-Bold.ttf|RobotoBold|Bold|RobotoBold.ttf")
set(_font_out ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(REVEZ_FONT_FILES)
foreach(_face IN LISTS REVEZ_FONT_FACES)
    string(REPLACE "|" ";" _parts "${_face}")
    list(GET _parts 0 _src)
    list(GET _parts 1 _family)
    list(GET _parts 2 _sub)
    list(GET _parts 3 _name)
    if(NOT EXISTS "${_src}")
        message(FATAL_ERROR "Font ${_src} is missing: run scripts/install-deps.sh")
    endif()
    add_custom_command(OUTPUT ${_font_out}/${_name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_font_out}
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/rename-font.py
                "${_src}" ${_font_out}/${_name} "${_family}" "${_sub}"
        DEPENDS "${_src}" ${PROJECT_SOURCE_DIR}/scripts/rename-font.py
        COMMENT "Font face ${_family} ${_sub}")
    set_source_files_properties(${_font_out}/${_name} PROPERTIES QT_RESOURCE_ALIAS ${_name})
    list(APPEND REVEZ_FONT_FILES ${_font_out}/${_name})
endforeach()
