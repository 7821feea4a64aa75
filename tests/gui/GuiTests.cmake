# GUI tests: the real program started in-process under Xvfb, driven through
# its commands. They lie beside the program so that they find its language
# packs and help books the way it does.
orvanta_test_program(orvanta_gui_tests orvanta_gui
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/AnsweringTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DialogTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/EditorTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/GuiHelpers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/GuiMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/HeaderDialogTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/LanguagePackTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/LanguageSwitchTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/LookTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/ManyWindowsTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/PagesLookTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/TransformsGuiTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/SaveAsFolderTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/UpdateCheckTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/WindowTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/WindowFitTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/HelpWindowTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/ToolsGuiTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/ToolbarTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/View3DTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DcCanvasTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/DiagramsTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/SheetsTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gui/SheetPrintTests.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/TestUtil.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/net/TestHttpServer.cpp)
target_compile_definitions(orvanta_gui_tests PRIVATE
  ORVANTA_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
# Some tests look at what GTK itself shows (a widget greyed by the toolkit).
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
target_link_libraries(orvanta_gui_tests PRIVATE PkgConfig::GTK3)
set_target_properties(orvanta_gui_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
add_dependencies(orvanta_gui_tests orvanta_languages orvanta_rtables)
# Shuffled: each test must stand on its own, whatever ran before it in the
# one program they share. The seed is printed, to repeat an order with
# --gtest_random_seed.
add_test(NAME gui COMMAND orvanta_gui_tests --gtest_shuffle --gtest_filter=-PrintedSheet.*)
# The sheets printed through the print dialog into PDF files and read back,
# page by page in both languages: a run of their own, which takes its time.
add_test(NAME gui_printed_sheets COMMAND orvanta_gui_tests --gtest_shuffle --gtest_filter=PrintedSheet.*)
# GTK keeps allocations until the process ends. A sanitizer build on a
# busy machine took 294 s for the GUI tests: the limit only stops a test
# that hangs.
set_tests_properties(gui gui_printed_sheets PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;NO_AT_BRIDGE=1"
  TIMEOUT 600)

# Without any language pack the program says so and ends with an error.
add_test(NAME gui_without_language_packs
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/without_packs.sh $<TARGET_FILE:orvanta>)
set_tests_properties(gui_without_language_packs PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;NO_AT_BRIDGE=1" TIMEOUT 60)

# The first picture comes before the OpenGL driver is loaded.
add_test(NAME gui_start_up
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/start_up.sh $<TARGET_FILE:orvanta>
          ${PROJECT_SOURCE_DIR}/samples/sample.ldt)
set_tests_properties(gui_start_up PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;NO_AT_BRIDGE=1" TIMEOUT 180)

# A pipe or a damaged file with a name that is not UTF-8 on the command line:
# refused at once with the reason, and the program ends with an error.
add_test(NAME gui_command_line
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/command_line.sh $<TARGET_FILE:orvanta>)
set_tests_properties(gui_command_line PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;NO_AT_BRIDGE=1" TIMEOUT 180)

# These programs share the one screen of the test run. A window of one that
# covers another's and goes away makes the toolkit repaint what lay below,
# which tests that count what is drawn would take for their own fault: they
# take turns, while the tests without windows run beside them.
set_tests_properties(gui gui_printed_sheets gui_without_language_packs gui_start_up gui_command_line
  PROPERTIES RESOURCE_LOCK screen)
