# Absolute paths the tests, benchmarks and data builder need (the source
# tables, the built data folder, the data builder) come from one generated
# header, given with -include, rather than from -D options: a compile line
# that names no checkout lets a compiler cache serve another checkout.
set(DROVA_BUILD_PATHS_HEADER ${CMAKE_BINARY_DIR}/generated/DrovaBuildPaths.h)
# The data folder the build makes beside the launcher (tools/databuild), and
# the tests' copy of the default font (tests/).
set(DROVA_BUILT_DATA_DIR ${CMAKE_BINARY_DIR}/bin/Data)
set(DROVA_TEST_FONT_DATA_DIR ${CMAKE_BINARY_DIR}/tests/font-data)
set(drova_build_paths_content "// Made by CMake (cmake/BuildPaths.cmake): the paths of this build.
#pragma once
#define DROVA_DATABUILD_TABLES_DIR \"${PROJECT_SOURCE_DIR}/data\"
#define DROVA_BUILT_DATA_DIR \"${DROVA_BUILT_DATA_DIR}\"
#define DROVA_DATABUILD_PROGRAM \"$<TARGET_FILE:databuild>\"
")
if(DROVA_TESTS)
    string(APPEND drova_build_paths_content
"#define DROVA_TEST_DATA_DIR \"${PROJECT_SOURCE_DIR}/tests/data\"
#define DROVA_TEST_FONT_DATA_DIR \"${DROVA_TEST_FONT_DATA_DIR}\"
")
endif()
file(GENERATE OUTPUT ${DROVA_BUILD_PATHS_HEADER} CONTENT "${drova_build_paths_content}")

# Gives a target (and with PUBLIC, what links it) the paths above.
function(drova_use_build_paths target scope)
    target_compile_options(${target} ${scope} -include ${DROVA_BUILD_PATHS_HEADER})
endfunction()
