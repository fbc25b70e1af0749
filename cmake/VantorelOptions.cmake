# Compiler settings shared by every target of the project.

# Floating point is kept to the order of operations the sources write: no contraction into
# fused multiply-adds and no value-changing optimisations, so every build renders the same samples.
function(vantorel_target_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -fno-fast-math)
  endif()
endfunction()

option(VANTOREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VANTOREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# ThreadSanitizer cannot be combined with AddressSanitizer: its build (the preset `threads`)
# makes and runs only the tests that drive the plug-in from several threads at once.
option(VANTOREL_SANITIZE_THREADS "Build with ThreadSanitizer" OFF)
if(VANTOREL_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The macOS editor build: the Cocoa back-end in Objective-C++ over GNUstep, with the imaging
# layer in the macOS pixel layout.
option(VANTOREL_MAC_EDITOR "Build the Cocoa editor back-end against GNUstep" OFF)
