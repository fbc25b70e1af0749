# The Audio Unit test host and the instrument's component code built into a program, for the tests
# and the benchmarks (native build, where the component exists).

# The Audio Unit test host: loads a component's code, registers its entry point with the
# Component Manager and drives it through the component calls only.
add_library(vantorel_au_host STATIC ${CMAKE_CURRENT_LIST_DIR}/AUTestHost.cpp)
target_include_directories(vantorel_au_host PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vantorel_au_host PUBLIC vantorel_platform_macos ${CMAKE_DL_LIBS})
target_compile_definitions(vantorel_au_host PUBLIC
  VANTOREL_AU_COMPONENT_PATH="$<TARGET_FILE:vantorel_au_component>")
add_dependencies(vantorel_au_host vantorel_au_component)
vantorel_target_options(vantorel_au_host)

# The instrument's component code linked into the program itself (tests that count every heap
# allocation, tools that reach the editor), at both editor scales.
vantorel_add_instrument(vantorel_au_component_in_process FRONTEND AU IN_PROCESS
  LIBS vantorel_iplug_au vantorel_iplug_editor)
vantorel_add_instrument(vantorel_au_component_in_process_2x FRONTEND AU IN_PROCESS EDITOR_SCALE 2
  LIBS vantorel_iplug_au vantorel_iplug_editor)
