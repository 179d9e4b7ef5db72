# The JSON reader (report/unit_json_reader.cpp) parses with nlohmann/json:
# header-only, well kept, and it builds alike with g++, clang++, MinGW-w64
# and Emscripten (Debian: apt-get install nlohmann-json3-dev). A cross
# build must not search the build system's /usr/include, which holds that
# system's C library as well; so the headers are copied into the build
# tree, and that copy alone goes on the include path of every build.
# QMVIEW_NLOHMANN_JSON_DIR names another folder that holds nlohmann/.
#
#   qmview_use_nlohmann_json(TARGET)
find_path(QMVIEW_NLOHMANN_JSON_DIR nlohmann/json.hpp
  PATHS /usr/include /usr/local/include
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT QMVIEW_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp is missing: apt-get install nlohmann-json3-dev "
                      "(or give -DQMVIEW_NLOHMANN_JSON_DIR=the folder that holds nlohmann/)")
endif()
set(qmview_json_include ${CMAKE_BINARY_DIR}/third_party/nlohmann_json)
file(COPY ${QMVIEW_NLOHMANN_JSON_DIR}/nlohmann DESTINATION ${qmview_json_include})

function(qmview_use_nlohmann_json target)
  target_include_directories(${target} SYSTEM PUBLIC ${qmview_json_include})
endfunction()
