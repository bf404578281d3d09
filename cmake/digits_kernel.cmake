# digits_kernel.cmake -- the paths of the digit-string kernel (engine/kernel/).
#
# By default the library carries the portable path (64-bit words) and, on x86-64, an AVX2
# path, compiled function by function for AVX2 (the library stays baseline x86-64); the
# kernel's dispatch table (engine/kernel/dispatch.h) takes the AVX2 one at run time when the
# processor has AVX2, and BCDMATH_KERNEL=portable in the environment forces the portable one.  Include this file before the targets are defined: the
# definition applies to every target of the build.
#
#   -DBCDMATH_PORTABLE_KERNEL=ON    compile the portable path only (no vector code at all)
option(BCDMATH_PORTABLE_KERNEL "Compile only the portable path of the digit-string kernel" OFF)
if(BCDMATH_PORTABLE_KERNEL)
  add_compile_definitions(BCDMATH_PORTABLE_KERNEL)
endif()
