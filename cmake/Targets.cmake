# How a library, a test program and a benchmark are declared, so that each folder only lists
# its files and what it links.

option(TREVALUNE_FUZZ "Build the fuzzers, which need clang and its sanitizers" OFF)
option(TREVALUNE_WERROR "Treat compiler warnings as errors" OFF)
# A continuous build always treats warnings as errors, whatever an earlier configure left in the cache.
if("$ENV{CI}")
  set(TREVALUNE_WERROR ON)
endif()

# Every library is instrumented for the fuzzers, which alone link libFuzzer's main. Clang cannot yet place the
# function-type check beside the parts of a coroutine.
if(TREVALUNE_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
endif()

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers $<$<BOOL:${TREVALUNE_WERROR}>:-Werror>)
add_compile_definitions(QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x060400)
include_directories(${PROJECT_SOURCE_DIR}/src)

# Qt Test defines paths that differ from one target to the next, which would forbid sharing precompiled headers.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Each set of headers is precompiled once, in a target that the others borrow it from.
function(_trevalune_precompile name library)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${library})
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(logicHeaders <QHash> <QList> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QUrl>
                 <QVariant> <algorithm> <functional> <memory> <optional> <variant>)
set(viewHeaders ${logicHeaders} <QAbstractButton> <QApplication> <QBoxLayout> <QDialog> <QLabel> <QMenu> <QPainter>
                <QPainterPath> <QStyleOption> <QTimer> <QWidget> <qevent.h>)
_trevalune_precompile(logic_headers Qt6::Core ${logicHeaders})
_trevalune_precompile(view_headers Qt6::Widgets ${viewHeaders})
_trevalune_precompile(logic_test_headers "Qt6::Core;GTest::gtest" ${logicHeaders} <gtest/gtest.h>)
# <QTest> reads differently once Qt Network is linked, so every test with windows links it.
_trevalune_precompile(view_test_headers "Qt6::Widgets;Qt6::Network;Qt6::Test;GTest::gtest"
                      ${viewHeaders} <QTest> <gtest/gtest.h>)

# trevalune_library(name [VIEWS] SOURCES file... [PUBLIC library...] [PRIVATE library...])
# Only a library marked VIEWS gets Qt Widgets.
function(trevalune_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg VIEWS "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  set_property(GLOBAL APPEND PROPERTY TREVALUNE_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC Qt6::$<IF:$<BOOL:${arg_VIEWS}>,Widgets,Core> ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(arg_VIEWS)
    target_precompile_headers(${name} REUSE_FROM view_headers)
  else()
    target_precompile_headers(${name} REUSE_FROM logic_headers)
  endif()
endfunction()

# trevalune_test(name [VIEWS] SOURCES file... LINK library...)
# A test marked VIEWS runs on a virtual display of its own, so that none steals another's focus.
function(trevalune_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg VIEWS "" "SOURCES;LINK")
  set(target test_${name})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
  if(arg_VIEWS)
    target_link_libraries(${target} PRIVATE view_test_main)
    target_precompile_headers(${target} REUSE_FROM view_test_headers)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/on-display $<TARGET_FILE:${target}>)
  else()
    target_link_libraries(${target} PRIVATE logic_test_main)
    target_precompile_headers(${target} REUSE_FROM logic_test_headers)
    add_test(NAME ${name} COMMAND ${target})
  endif()
endfunction()

# trevalune_benchmark(name SOURCES file... LINK library...)
function(trevalune_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(bench_${name} ${arg_SOURCES})
  target_link_libraries(bench_${name} PRIVATE bench_support ${arg_LINK})
endfunction()

# trevalune_fuzzer(name SOURCES file... LINK library...)
# A libFuzzer program; the sources it tests must be built with -fsanitize=fuzzer-no-link, as the "fuzz" preset does.
function(trevalune_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(fuzz_${name} ${arg_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${arg_LINK})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
