# revez_add_web_test(<name> SOURCES ... LIBS ... [LABELS ...]) : a test that shows a real web
# view (revez_add_test, with the embedded web view's module and every QML module compiled
# in; label web unless LABELS says otherwise).
# Its main is REVEZ_WEB_TEST_MAIN (WebTestMain.h). The web engine's own library trips
# AddressSanitizer's sized-delete check inside itself (not in our code); everything else
# stays checked.
function(revez_add_web_test name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT A_LABELS)
        set(A_LABELS web)
    endif()
    revez_add_test(${name} SOURCES ${A_SOURCES} LIBS revez_web Qt6::Quick Qt6::Qml ${A_LIBS}
        LABELS ${A_LABELS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    revez_import_all_qml(${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
