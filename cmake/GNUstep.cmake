# Cocoa on Linux: GNUstep's Foundation and AppKit, compiled with gobjc++. The target
# vantorel_gnustep carries the Objective-C flags (for Objective-C++ sources only) and the
# libraries; sources are written as Cocoa code with manual reference counting.
find_program(GNUSTEP_CONFIG gnustep-config REQUIRED)
execute_process(COMMAND ${GNUSTEP_CONFIG} --objc-flags OUTPUT_VARIABLE gnustep_objc_flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GNUSTEP_CONFIG} --gui-libs OUTPUT_VARIABLE gnustep_gui_libs
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT gnustep_objc_flags OR NOT gnustep_gui_libs)
  message(FATAL_ERROR "gnustep-config gave no flags (it needs make)")
endif()
separate_arguments(gnustep_objc_flags UNIX_COMMAND "${gnustep_objc_flags}")
separate_arguments(gnustep_gui_libs UNIX_COMMAND "${gnustep_gui_libs}")

# The build chooses its own dependency files, warnings, optimisation and include paths.
set(gnustep_compile_flags "")
foreach(flag IN LISTS gnustep_objc_flags)
  if(flag MATCHES "^-(MMD|MP|g|O[0-9s]*|Wall|I.*)$")
    if(flag MATCHES "^-I(.+)$" AND NOT flag STREQUAL "-I.")
      list(APPEND gnustep_include_dirs ${CMAKE_MATCH_1})
    endif()
  else()
    list(APPEND gnustep_compile_flags ${flag})
  endif()
endforeach()

add_library(vantorel_gnustep INTERFACE)
target_compile_options(vantorel_gnustep INTERFACE
  "$<$<COMPILE_LANGUAGE:OBJCXX>:${gnustep_compile_flags}>"
  # Cocoa's calls of the older systems this code also serves are deprecated on newer ones, and
  # Cocoa's method signatures name arguments that an override need not use.
  "$<$<COMPILE_LANGUAGE:OBJCXX>:-Wno-deprecated-declarations;-Wno-unused-parameter>")
target_include_directories(vantorel_gnustep SYSTEM INTERFACE ${gnustep_include_dirs})
# Libraries go after the objects that need them; the other flags before.
foreach(flag IN LISTS gnustep_gui_libs)
  if(flag MATCHES "^-l")
    list(APPEND gnustep_libraries ${flag})
  elseif(NOT flag STREQUAL "-rdynamic")
    list(APPEND gnustep_link_flags ${flag})
  endif()
endforeach()
target_link_options(vantorel_gnustep INTERFACE ${gnustep_link_flags})
target_link_libraries(vantorel_gnustep INTERFACE ${gnustep_libraries})
