# Compiler flags of the project's own targets. They are set per target so
# that imported libraries and the test framework keep their own.
#
# Photometric figures must not depend on how the compiler feels about
# floating point: no -ffast-math anywhere, and no contraction either.
function(orvanta_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  if(ORVANTA_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
