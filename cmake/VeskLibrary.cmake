# The .cpp files below the calling folder, without those of sub-folders that
# have a build list of their own (another library or test program).
function(vesk_own_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list IN LISTS nested)
    get_filename_component(folder "${list}" DIRECTORY)
    string(LENGTH "${folder}/" length)
    foreach(source IN LISTS sources)
      string(SUBSTRING "${source}" 0 ${length} head)
      if(head STREQUAL "${folder}/")
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles the given headers for a target that compiles to more than one
# translation unit. In a unity build every library and test program is one unit,
# which parses the headers once either way; its precompiled header, a hundred and
# more megabytes in a sanitizer build, would buy nothing but disk.
function(vesk_precompile name sources)
  list(LENGTH sources count)
  if(count GREATER 1 AND NOT CMAKE_UNITY_BUILD)
    target_precompile_headers(${name} PRIVATE ${ARGN})
  endif()
endfunction()

# The libraries that link the toolkit's windows share one precompiled header of it in a unity
# build: each is one translation unit, but each parsed the toolkit's headers again, which took
# a tenth of its compile. It is made once per build tree, by vesk_library_pch_donor() at the
# top level after the compile options, so that it sees every library's flags and no folder's own.
set(vesk_library_pch_headers <wx/wx.h> <algorithm> <functional> <map> <memory> <string> <vector>)
function(vesk_library_pch_donor)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/vesk_library_pch_gui.cpp")
  file(WRITE "${source}" "// The precompiled header shared by the libraries that link the toolkit's windows.\n")
  add_library(vesk_library_pch_gui OBJECT EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(vesk_library_pch_gui PRIVATE wx::gui Threads::Threads)
  target_precompile_headers(vesk_library_pch_gui PRIVATE ${vesk_library_pch_headers})
endfunction()

# vesk_library(<name> DEPENDS <targets...> [PCH <headers...>])
# One static library per layer folder. Sources are every .cpp below the
# folder that calls it, except those of sub-folders that are libraries of
# their own; headers are included relative to the project root
# (e.g. "lib/foundation/Crc.h"). A folder of headers only gives an interface
# library, so that what includes them still declares it.
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PCH" ${ARGN})
  vesk_own_sources(sources)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  # In a unity build a library is one translation unit: each batch of a few files compiled again
  # the inline and template code they share, which took as long as the files themselves.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} Threads::Threads)
  if(ARG_PCH)
    vesk_precompile(${name} "${sources}" ${ARG_PCH})
  endif()
  if(TARGET vesk_library_pch_gui AND "wx::gui" IN_LIST ARG_DEPENDS)
    target_precompile_headers(${name} REUSE_FROM vesk_library_pch_gui)
  endif()
endfunction()

# vesk_tests(<name> [GUI] [THREADED] DEPENDS <targets...> [PCH <headers...>])
# One GoogleTest program per test folder and one CTest entry per program:
# ctest -j runs the programs in parallel, and each program runs its tests in one
# process (starting a process per test cost more than the tests themselves,
# mostly toolkit start-up and the leak check at exit). THREADED marks programs whose code
# runs on worker, audio, USB or download threads: label "threaded"
# instead of "unit"; window programs are labelled "gui" and run on an X display of
# their own. THREADED programs make up the
# target threaded_tests; a VESK_TSAN build builds and registers no other program.
# A sub-folder with a build list of its own is a test program of its own.
# Every program uses a precompiled header of GoogleTest and the toolkit's headers
# (all of the toolkit for window programs), which most of a test file's compile
# time went to; one given PCH headers of its own precompiles its own.
add_custom_target(threaded_tests)
# The programs that open no window (fuzz replays included): the build without sanitizers runs
# them too, so that a fault only an optimised build shows fails the suite.
add_custom_target(headless_tests)
set(vesk_test_pch_headers <gtest/gtest.h> <gmock/gmock.h> <vector> <string> <memory>)
# Test programs compile without optimisation: their code is most of the compile work, and the
# time the tests run goes to the code under test, which keeps the build's level. In the sanitizer
# build their own code keeps the checks of every access to the heap, the stack and globals, and
# leaves out the undefined-behaviour checks (a third of its compile) and the checks of a local
# used after its scope (a twelfth): the code under test, in the libraries, keeps them all. Their
# shared precompiled headers are made with the same flags, or the compiler could not use them.
set(vesk_test_code_flags -O0)
if(VESK_SANITIZE)
  list(APPEND vesk_test_code_flags -fno-sanitize=undefined -fno-sanitize-address-use-after-scope)
endif()

# The test programs share two precompiled headers, one for window programs and one
# for the others, made once by a small object library each: one per program cost a
# few hundred megabytes of disk each in the sanitizer builds and a compile each.
function(vesk_reuse_test_pch name gui)
  if(gui)
    set(donor vesk_test_pch_gui)
    set(toolkit wx::gui <wx/wx.h>)
  else()
    set(donor vesk_test_pch_base)
    set(toolkit wx::base <wx/string.h>)
  endif()
  if(NOT TARGET ${donor})
    set(source "${CMAKE_BINARY_DIR}/${donor}.cpp")
    file(WRITE "${source}" "// The precompiled header shared by the test programs.\n")
    list(GET toolkit 0 library)
    list(GET toolkit 1 header)
    add_library(${donor} OBJECT EXCLUDE_FROM_ALL "${source}")
    target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock ${library} Threads::Threads)
    target_compile_options(${donor} PRIVATE ${vesk_test_code_flags})
    target_precompile_headers(${donor} PRIVATE ${vesk_test_pch_headers} ${header})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${donor})
endfunction()

function(vesk_tests name)
  cmake_parse_arguments(ARG "GUI;THREADED;WINDOW_MANAGER" "" "DEPENDS;PCH" ${ARGN})
  vesk_own_sources(sources)
  if(VESK_TSAN AND NOT ARG_THREADED)
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
    return()
  endif()
  add_executable(${name} ${sources})
  # One translation unit in a unity build, as a library is.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} vesk_test_support GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${vesk_test_code_flags})
  if(ARG_PCH)
    vesk_precompile(${name} "${sources}" ${vesk_test_pch_headers} ${ARG_PCH})
  else()
    vesk_reuse_test_pch(${name} "${ARG_GUI}")
  endif()
  set(labels "")
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  if(ARG_THREADED)
    list(APPEND labels threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  if(NOT labels)
    set(labels unit)
  endif()
  if(NOT ARG_GUI)
    add_dependencies(headless_tests ${name})
  endif()
  # Brief output: a failing program shows its failures, not every passing test.
  # A window program runs on an X display of its own.
  set(command ${name} --gtest_brief=1)
  if(ARG_GUI)
    set(command "${PROJECT_SOURCE_DIR}/tests/support/run-on-own-display" $<TARGET_FILE:${name}> --gtest_brief=1)
  endif()
  add_test(NAME ${name} COMMAND ${command}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  # A window program on a machine loaded at four times its cores takes up to three times as long
  # as on a quiet one, and its display server may need three tries to start.
  set(timeout 900)
  if(ARG_GUI)
    set(timeout 1500)
  endif()
  # A nested loop entered outside the dialog service ends the program that enters it.
  set(environment VESK_LOOP_RULE=abort)
  # A window program whose windows a window manager places, stacks and resizes, as on a desktop.
  if(ARG_WINDOW_MANAGER)
    list(APPEND environment VESK_WINDOW_MANAGER=openbox)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout} ENVIRONMENT "${environment}")
endfunction()

# vesk_fuzz_target(<name> SOURCE <file> DEPENDS <targets...>
#                  [REPLAY <mutations per seed> <prefixes per seed>])
# A parser fuzz target with the libFuzzer entry point; a toolkit assertion ends
# it like a crash. Without VESK_FUZZ it is linked with the replay driver and runs
# in the test suite over its seed corpus (tests/fuzz/corpus/<name>/), the seeds
# it builds in code and a fixed, seeded set of mutations. Either way the target
# fuzz_<name>_corpus writes the seeds built in code to
# <build>/fuzz-corpus/<name>/, where a long run starts from them. REPLAY makes
# the replay smaller for targets whose every input starts threads or jobs.
function(vesk_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPENDS;REPLAY" ${ARGN})
  if(VESK_TSAN)
    add_executable(fuzz_${name} EXCLUDE_FROM_ALL ${ARG_SOURCE})
    return()
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCE})
  # A target's own code is a test's: the parsers it drives are in the libraries.
  target_compile_options(fuzz_${name} PRIVATE ${vesk_test_code_flags})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPENDS} vesk_fuzz_assert)
  if(VESK_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    # The same target with the replay driver, which writes the seeds.
    set(seeds fuzz_${name}_seeds)
    add_executable(${seeds} ${ARG_SOURCE})
    target_link_libraries(${seeds} PRIVATE ${ARG_DEPENDS} vesk_fuzz_assert vesk_fuzz_replay)
  else()
    set(seeds fuzz_${name})
    target_link_libraries(fuzz_${name} PRIVATE vesk_fuzz_replay)
    add_dependencies(headless_tests fuzz_${name})
    add_test(NAME fuzz.${name}
      COMMAND fuzz_${name} "${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}" ${ARG_REPLAY})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 1200 ENVIRONMENT VESK_LOOP_RULE=abort)
  endif()
  add_custom_target(fuzz_${name}_corpus
    COMMAND ${seeds} --write-seeds "${CMAKE_BINARY_DIR}/fuzz-corpus/${name}"
    DEPENDS ${seeds}
    COMMENT "Writing the seeds of fuzz_${name}")
endfunction()

# A window test program run again in a desktop font, as a user's settings.ini sets it ("Sans 13"):
# the toolkit reads the font as it starts, so each font is a run of its own, the test
# <name>.<suffix> of the tests the filter names.
function(vesk_tests_in_font name suffix filter font)
  if(VESK_TSAN)
    return()
  endif()
  add_test(NAME ${name}.${suffix}
    COMMAND "${PROJECT_SOURCE_DIR}/tests/support/run-on-own-display" $<TARGET_FILE:${name}> --gtest_brief=1
            --gtest_filter=${filter}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name}.${suffix} PROPERTIES LABELS gui TIMEOUT 1500
    ENVIRONMENT "VESK_LOOP_RULE=abort;VESK_TEST_DESKTOP_FONT=${font}")
endfunction()

# A dialog's tests run again in the fonts a user sets for a dialog: larger ones and a serif family,
# each the test <name>.<font in lower case, "_" for blanks>.
function(vesk_tests_in_dialog_fonts name filter)
  foreach(font "Sans 13" "Sans 14" "DejaVu Serif 12")
    string(TOLOWER "${font}" suffix)
    string(REPLACE " " "_" suffix "${suffix}")
    vesk_tests_in_font(${name} ${suffix} "${filter}" "${font}")
  endforeach()
endfunction()
