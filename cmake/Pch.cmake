# Precompiled headers: the standard library, glm and nlohmann/json for our libraries,
# GoogleTest on top for the test binaries. Every file still includes what it uses;
# SK_PCH=OFF builds without them.
#
# GCC 12 loses the system-header mark of precompiled headers for its flow-based
# warnings, so inlined standard-library code sets off false -Warray-bounds and
# -Wstringop-* reports in our files; those warnings are left to the build without.
option(SK_PCH "Precompile the heavy third-party headers" ON)

set(SK_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>
    <nlohmann/json.hpp>)

# sk_precompile(TARGET [TESTS]): gives a library or test binary the precompiled headers.
function(sk_precompile target)
  if(NOT SK_PCH)
    return()
  endif()
  cmake_parse_arguments(A "TESTS" "" "" ${ARGN})
  set(headers ${SK_PCH_HEADERS})
  if(A_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()
