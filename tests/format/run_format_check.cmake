# run_format_check.cmake -- builds tests/format with the compiler CXX and runs format_check.
#   cmake -DCXX=clang++-19 -DFLAGS=-stdlib=libc++ -DBINARY_DIR=<dir> -P run_format_check.cmake
# Says "format check skipped" (the test's skip text) when that compiler cannot build a program
# with FLAGS or its standard library has no <format>.
foreach(var CXX BINARY_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_format_check.cmake: ${var} is not set")
  endif()
endforeach()
set(source ${CMAKE_CURRENT_LIST_DIR})

# First a small program: a compiler whose standard library is missing or does not fit it
# (clang without a libc++ of its own version) cannot check, nor can one without <format>.
file(MAKE_DIRECTORY ${BINARY_DIR})
file(WRITE ${BINARY_DIR}/probe.cpp [[
#include <cstddef>
#include <string>
#include <version>
int main() {
#if defined(__cpp_lib_format)
    return static_cast<int>(std::string("x").size()) - 1;
#else
    return 77;
#endif
}
]])
separate_arguments(flag_list UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND ${CXX} -std=c++20 ${flag_list} ${BINARY_DIR}/probe.cpp -o ${BINARY_DIR}/probe
                RESULT_VARIABLE probed OUTPUT_QUIET ERROR_QUIET)
if(NOT probed EQUAL 0)
  message("format check skipped: ${CXX} ${FLAGS} cannot build a program")
  return()
endif()
execute_process(COMMAND ${BINARY_DIR}/probe RESULT_VARIABLE has_format)
if(NOT has_format EQUAL 0)
  message("format check skipped: the standard library of ${CXX} ${FLAGS} has no <format>")
  return()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${BINARY_DIR}
                        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
                        -DCMAKE_BUILD_TYPE=Debug
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the format check with ${CXX} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target format_check -j 4
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the format check with ${CXX} failed")
endif()
execute_process(COMMAND ${BINARY_DIR}/format_check RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "format_check failed")
endif()
