# Precompiled headers: the standard library and Qt headers that most files
# read are parsed once per target instead of once per file. Targets that
# compile alike (the same folder, options, definitions and links), such as
# the one-file fuzz harnesses and benchmarks, share one. Test programs add
# the test frameworks. DE_PCH=OFF builds without them, which shows a file
# that leans on them for an include.
option(DE_PCH "Precompile the common standard library and Qt headers" ON)

# For clang, the compiler cache must see the header's path where it takes
# paths relative to the clone, so that a fresh clone finds what an earlier
# one compiled: in the driver's own -include and -include-pch rather than
# behind -Xclang. The precompiled file's own extension keeps the driver from
# taking the previous one for the -include that makes it. clang stamps a
# precompiled header with its inputs' times and refuses it when a header is
# newer, as every header of a fresh clone is: the cached one goes unstamped.
if(DE_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_PCH_EXTENSION .clangpch)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -fno-pch-timestamp -include <PCH_HEADER> -x c++-header)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)
endif()

# The C++ sources a target compiles.
function(_de_pch_cpp_count target out)
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  set(${out} ${_count} PARENT_SCOPE)
endfunction()

# Every target defined in a folder and the folders below it.
function(_de_pch_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _de_pch_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# The precompiled header a target reads, and a key shared by the targets
# that compile alike.
function(_de_pch_header_and_key target header_out key_out)
  set(_header ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)
  if(target MATCHES "^test")
    set(_header ${CMAKE_SOURCE_DIR}/cmake/precompiled_tests.h)
  endif()
  set(_key ${_header})
  foreach(_property TYPE SOURCE_DIR COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_LIBRARIES INCLUDE_DIRECTORIES)
    get_target_property(_value ${target} ${_property})
    string(APPEND _key "|${_value}")
  endforeach()
  string(MD5 _key "${_key}")
  set(${header_out} ${_header} PARENT_SCOPE)
  set(${key_out} ${_key} PARENT_SCOPE)
endfunction()

# gcc's precompiled header is an image of the compiler's memory that every
# file loads whole, about 150 MB here: it repays that only where the files
# read the widget headers, and costs the lighter levels more than it saves.
# clang reads its precompiled header lazily, so there every level gains.
function(_de_pch_worth target out)
  set(${out} TRUE PARENT_SCOPE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  # Whether the target links the widgets, directly or through its libraries.
  get_target_property(_pending ${target} LINK_LIBRARIES)
  set(_seen)
  while(_pending)
    list(POP_FRONT _pending _library)
    if(_library STREQUAL "Qt6::Widgets")
      return()
    endif()
    if(NOT TARGET ${_library} OR _library IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_library})
    get_target_property(_more ${_library} INTERFACE_LINK_LIBRARIES)
    if(_more)
      list(APPEND _pending ${_more})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Gives each group of targets that compile alike one precompiled header,
# made by its first target, when the group has enough files to repay it.
function(de_precompile_headers)
  if(NOT DE_PCH)
    return()
  endif()
  _de_pch_targets(${CMAKE_SOURCE_DIR} _all)
  set(_targets)
  foreach(_t ${_all})
    get_target_property(_type ${_t} TYPE)
    _de_pch_cpp_count(${_t} _count)
    if(_type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND _count GREATER 0)
      _de_pch_header_and_key(${_t} _header _key)
      if(NOT DEFINED _files_${_key})
        set(_files_${_key} 0)
      endif()
      math(EXPR _files_${_key} "${_files_${_key}}+${_count}")
      list(APPEND _targets ${_t})
    endif()
  endforeach()
  foreach(_t ${_targets})
    _de_pch_header_and_key(${_t} _header _key)
    _de_pch_worth(${_t} _worth)
    if(_files_${_key} LESS 3 OR NOT _worth)
      continue()
    endif()
    # Through a precompiled header, gcc 12 reports its known false bounds
    # and overflow warnings on std::string's inlined copies, which it keeps
    # to the library's own header otherwise, and the tests' -O1 meets them.
    # The program's own code keeps both, and so do the tests under clang.
    if(_t MATCHES "^test" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${_t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
    if(DEFINED _donor_${_key})
      target_precompile_headers(${_t} REUSE_FROM ${_donor_${_key}})
    else()
      target_precompile_headers(${_t} PRIVATE ${_header})
      set(_donor_${_key} ${_t})
    endif()
  endforeach()
endfunction()
