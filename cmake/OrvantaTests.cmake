# A GoogleTest program of the project, built from the sources that follow
# `library`: our compiler flags, the library under test, and where the test
# fixtures, the language packs' sources and the shared material (the real
# photometric files) lie.
function(orvanta_test_program target library)
  add_executable(${target} ${ARGN})
  orvanta_target_flags(${target})
  target_link_libraries(${target} PRIVATE ${library} GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    ORVANTA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ORVANTA_LANG_DIR="${PROJECT_SOURCE_DIR}/lang"
    ORVANTA_SHARED_DIR="${ORVANTA_SHARED_DIR}")
endfunction()
