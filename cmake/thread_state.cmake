# thread_state.cmake -- storage of the engine's working state (registers, work buffers and
# scratch bytes) and of the display digits.
#
# By default each thread has its own state (thread-local storage, initial-exec model), so that
# separate threads can compute at once.  Include this file before the targets are defined;
# the definitions it adds apply to every target of the build, so the library, the tests and
# the benchmarks all see the same declaration of the state.
#
#   -DBCDMATH_STATIC_STATE=ON       one plain process-wide state, for comparison with the
#                                   single-threaded design (then no two operations may run
#                                   at once anywhere in the process)
#   -DBCDMATH_TLS_MODEL=<model>     another TLS model: global-dynamic, local-dynamic,
#                                   initial-exec (the default) or local-exec
option(BCDMATH_STATIC_STATE "One process-wide engine state instead of one per thread" OFF)
set(BCDMATH_TLS_MODEL "" CACHE STRING
    "TLS model of the per-thread engine state (empty: initial-exec)")
set_property(CACHE BCDMATH_TLS_MODEL PROPERTY STRINGS
             "" global-dynamic local-dynamic initial-exec local-exec)

if(BCDMATH_STATIC_STATE)
  add_compile_definitions(BCDMATH_STATIC_STATE)
elseif(BCDMATH_TLS_MODEL)
  if(NOT BCDMATH_TLS_MODEL MATCHES "^(global-dynamic|local-dynamic|initial-exec|local-exec)$")
    message(FATAL_ERROR "BCDMATH_TLS_MODEL: unknown TLS model '${BCDMATH_TLS_MODEL}'")
  endif()
  add_compile_definitions(BCDMATH_TLS_MODEL="${BCDMATH_TLS_MODEL}")
endif()
