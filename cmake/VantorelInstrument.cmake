# The instrument's sources, compiled once per front-end it is built over.
set(VANTOREL_INSTRUMENT_SOURCES
  ${PROJECT_SOURCE_DIR}/Vantorel.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_voice.cpp
)

# vantorel_add_instrument(target FRONTEND AU|VST3|RECORDING LIBS <front-end libraries>)
function(vantorel_add_instrument target)
  cmake_parse_arguments(ARG "" "FRONTEND" "LIBS" ${ARGN})
  add_library(${target} STATIC ${VANTOREL_INSTRUMENT_SOURCES})
  target_compile_definitions(${target} PUBLIC VANTOREL_FRONTEND_${ARG_FRONTEND})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC vantorel_engine vantorel_iplug_core ${ARG_LIBS})
  vantorel_target_options(${target})
endfunction()
