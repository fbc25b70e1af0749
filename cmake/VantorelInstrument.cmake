# The instrument's sources, compiled once per front-end it is built over.
set(VANTOREL_INSTRUMENT_SOURCES
  ${PROJECT_SOURCE_DIR}/Vantorel.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_voice.cpp
)

# vantorel_add_instrument(target FRONTEND AU|VST3|RECORDING [IN_PROCESS] LIBS <front-end libraries>)
# Over the Audio Unit front-end the target is the component's code: a shared library named
# Vantorel whose only exported symbols are the component and view component entry points (the
# libraries linked into it stay hidden), loaded by a host as a bundle's executable would be.
# Over the VST3 front-end it is the module: Vantorel.vst3, a shared library exporting InitDll,
# ExitDll and GetPluginFactory only (on Windows the DLL, with the editor's bitmaps as resources).
# Over the other front-ends, and with IN_PROCESS (tests that link the code into themselves), it
# is a static library.
function(vantorel_add_instrument target)
  cmake_parse_arguments(ARG "IN_PROCESS" "FRONTEND" "LIBS" ${ARGN})
  if(ARG_FRONTEND MATCHES "^(AU|VST3)$" AND NOT ARG_IN_PROCESS)
    if(ARG_FRONTEND STREQUAL "VST3")
      add_library(${target} MODULE ${VANTOREL_INSTRUMENT_SOURCES})
      set_target_properties(${target} PROPERTIES SUFFIX ".vst3")
    else()
      add_library(${target} SHARED ${VANTOREL_INSTRUMENT_SOURCES})
    endif()
    set_target_properties(${target} PROPERTIES
      PREFIX "" OUTPUT_NAME Vantorel CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(NOT WIN32)
      target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    endif()
  else()
    add_library(${target} STATIC ${VANTOREL_INSTRUMENT_SOURCES})
  endif()
  target_compile_definitions(${target} PUBLIC VANTOREL_FRONTEND_${ARG_FRONTEND})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC vantorel_engine vantorel_iplug_core ${ARG_LIBS})
  vantorel_target_options(${target})
endfunction()
