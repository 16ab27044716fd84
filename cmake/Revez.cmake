# Helpers shared by every layer: one static library with a QML module per piece,
# and the list of static QML plugins the executable and the QML tests import.

set_property(GLOBAL PROPERTY REVEZ_QML_PLUGINS "")

# revez_qml_library(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...]
#                   [LIBS ...] [IMPORTS ...] [DEPENDENCIES ...])
# A static library carrying a QML module. Its plugin is remembered so that the app and
# the QML tests can import every module with one generated header.
function(revez_qml_library target)
    cmake_parse_arguments(A "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS;IMPORTS;DEPENDENCIES" ${ARGN})
    string(REPLACE "." "/" _dir "${A_URI}")
    qt_add_library(${target} STATIC)
    set(_qml_args)
    if(A_QML_FILES)
        list(APPEND _qml_args QML_FILES ${A_QML_FILES})
    endif()
    if(A_SOURCES)
        list(APPEND _qml_args SOURCES ${A_SOURCES})
    endif()
    if(A_RESOURCES)
        list(APPEND _qml_args RESOURCES ${A_RESOURCES})
    endif()
    if(A_IMPORTS)
        list(APPEND _qml_args IMPORTS ${A_IMPORTS})
    endif()
    if(A_DEPENDENCIES)
        list(APPEND _qml_args DEPENDENCIES ${A_DEPENDENCIES})
    endif()
    qt_add_qml_module(${target}
        URI ${A_URI}
        VERSION 1.0
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${_dir}
        RESOURCE_PREFIX /qt/qml
        ${_qml_args})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    if(A_LIBS)
        target_link_libraries(${target} PUBLIC ${A_LIBS})
    endif()
    string(REPLACE "." "_" _plugin_class "${A_URI}")
    set_property(GLOBAL APPEND PROPERTY REVEZ_QML_PLUGINS "${target}plugin|${_plugin_class}Plugin")
endfunction()

# revez_subsystem(<name> URI <uri> SOURCES ... FACES ... [LIBS ...])
# A subsystem: its screens' logic (C++, module <uri>) and their faces (QML, module
# <uri>.Views), so that a logic class and its face keep the same name.
function(revez_subsystem name)
    cmake_parse_arguments(A "" "URI" "SOURCES;FACES;RESOURCES;LIBS;DEPENDENCIES" ${ARGN})
    # The logic types derive from the core's Screen: tools that read the module need to know.
    # DEPENDENCIES names further modules whose types the logic's properties carry.
    revez_qml_library(${name} URI ${A_URI} SOURCES ${A_SOURCES} LIBS revez_core ${A_LIBS}
        DEPENDENCIES Revez.Core QtQuick ${A_DEPENDENCIES})
    if(A_FACES)
        revez_qml_library(${name}_views URI ${A_URI}.Views QML_FILES ${A_FACES}
            RESOURCES ${A_RESOURCES}
            LIBS ${name} revez_ui
            IMPORTS ${A_URI} Revez.Core Revez.Ui)
    endif()
endfunction()

# Writes <dir>/revez_qml_plugins.h with Q_IMPORT_QML_PLUGIN for every module, and links
# every plugin into <target>. Call after all modules are defined.
function(revez_import_all_qml target)
    get_property(_plugins GLOBAL PROPERTY REVEZ_QML_PLUGINS)
    set(_content "// Generated: imports every static QML module of the project.\n#pragma once\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(_p IN LISTS _plugins)
        string(REPLACE "|" ";" _parts "${_p}")
        list(GET _parts 0 _plugin_target)
        list(GET _parts 1 _plugin_class)
        string(APPEND _content "Q_IMPORT_QML_PLUGIN(${_plugin_class})\n")
        target_link_libraries(${target} PRIVATE ${_plugin_target})
    endforeach()
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_gen)
    file(GENERATE OUTPUT ${_out}/revez_qml_plugins.h CONTENT "${_content}")
    target_include_directories(${target} PRIVATE ${_out})
endfunction()
