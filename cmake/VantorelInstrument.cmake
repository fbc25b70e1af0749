# The instrument's sources, compiled once per front-end and editor scale it is built with.
set(VANTOREL_INSTRUMENT_SOURCES
  ${PROJECT_SOURCE_DIR}/Vantorel.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_voice.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_editor.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_controls.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_presetfile.cpp
  ${PROJECT_SOURCE_DIR}/Vantorel_presetsengine.cpp
)
# The preset library's base folder comes from the platform's folder service.
if(WIN32)
  list(APPEND VANTOREL_INSTRUMENT_SOURCES ${PROJECT_SOURCE_DIR}/Vantorel_systemfolder_win.cpp)
else()
  list(APPEND VANTOREL_INSTRUMENT_SOURCES ${PROJECT_SOURCE_DIR}/Vantorel_systemfolder_mac.cpp)
endif()

# vantorel_add_instrument(target FRONTEND AU|VST3|RECORDING [IN_PROCESS] [EDITOR_SCALE 1|2]
#                         LIBS <front-end libraries>)
# Over the Audio Unit front-end the target is the component's code: a shared library named
# Vantorel whose only exported symbols are the component and view component entry points (the
# libraries linked into it stay hidden), loaded by a host as a bundle's executable would be.
# Over the VST3 front-end it is the module: Vantorel.vst3, a shared library exporting InitDll,
# ExitDll and GetPluginFactory only (on Windows the DLL, with the editor's bitmaps as resources).
# Over the other front-ends, and with IN_PROCESS (tests and tools that link the component's code
# into themselves), it is a static library.
# The editor is drawn at EDITOR_SCALE (1, the macOS size, unless given; the Windows build draws at
# 2); the windowless back-end reads the bitmap set of that scale from resources/img/<scale>x.
function(vantorel_add_instrument target)
  cmake_parse_arguments(ARG "IN_PROCESS" "FRONTEND;EDITOR_SCALE" "LIBS" ${ARGN})
  if(ARG_FRONTEND MATCHES "^(AU|VST3)$" AND NOT ARG_IN_PROCESS)
    if(ARG_FRONTEND STREQUAL "VST3")
      add_library(${target} MODULE ${VANTOREL_INSTRUMENT_SOURCES})
      set_target_properties(${target} PROPERTIES SUFFIX ".vst3")
    else()
      add_library(${target} SHARED ${VANTOREL_INSTRUMENT_SOURCES})
    endif()
    set_target_properties(${target} PROPERTIES
      PREFIX "" OUTPUT_NAME Vantorel CXX_VISIBILITY_PRESET hidden OBJCXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    if(NOT WIN32)
      target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    endif()
  else()
    add_library(${target} STATIC ${VANTOREL_INSTRUMENT_SOURCES})
  endif()
  target_compile_definitions(${target} PUBLIC VANTOREL_FRONTEND_${ARG_FRONTEND})
  if(ARG_FRONTEND STREQUAL "AU" AND VANTOREL_MAC_EDITOR)
    vantorel_add_view_factory(${target} CLASS Vantorel_View DESCRIPTION "Vantorel View")
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # The entry glue (IPlug_include_in_plug_src.h), which the instrument's main source includes.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/IPlug)
  target_link_libraries(${target} PUBLIC vantorel_engine vantorel_iplug_core ${ARG_LIBS})
  if(NOT ARG_EDITOR_SCALE)
    if(WIN32)
      set(ARG_EDITOR_SCALE 2)
    else()
      set(ARG_EDITOR_SCALE 1)
    endif()
  endif()
  target_compile_definitions(${target} PUBLIC VANTOREL_EDITOR_SCALE=${ARG_EDITOR_SCALE}
    VANTOREL_EDITOR_RESOURCES="${PROJECT_SOURCE_DIR}/resources/img/${ARG_EDITOR_SCALE}x")
  # The Windows VST3 module shows its editor in a window of its own (at scale 2, from its
  # resources); every other build, and the native stand-ins, use the windowless back-end.
  if(WIN32 AND ARG_FRONTEND STREQUAL "VST3")
    if(NOT ARG_EDITOR_SCALE EQUAL 2)
      message(FATAL_ERROR "the Windows editor draws at scale 2")
    endif()
    target_compile_definitions(${target} PUBLIC VANTOREL_WIN_EDITOR)
    target_link_libraries(${target} PUBLIC vantorel_iplug_win)
  else()
    target_link_libraries(${target} PUBLIC vantorel_iplug_headless)
  endif()
  if(NOT WIN32)
    target_link_libraries(${target} PUBLIC vantorel_platform_macos)
  endif()
  vantorel_target_options(${target})
endfunction()

# vantorel_add_view_factory(target CLASS <Objective-C class name> DESCRIPTION <text>)
# Gives an Audio Unit component of the macOS editor build its Cocoa editor: the Mac back-end and
# the view factory class the host instantiates by name (the source is compiled into the target
# itself, so the class is there although no code refers to it).
function(vantorel_add_view_factory target)
  cmake_parse_arguments(ARG "" "CLASS;DESCRIPTION" "" ${ARGN})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/IPlug/mac/IPlugAU_ViewFactory.mm)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/IPlug/mac/IPlugAU_ViewFactory.mm
    TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_DEFINITIONS
      "PLUG_VIEW_FACTORY_CLASS=${ARG_CLASS};PLUG_VIEW_FACTORY_DESCRIPTION=\"${ARG_DESCRIPTION}\"")
  target_compile_definitions(${target} PUBLIC VANTOREL_MAC_EDITOR)
  target_link_libraries(${target} PUBLIC vantorel_iplug_mac)
endfunction()
