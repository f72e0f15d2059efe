# Fails when a file includes a header of a folder above its own in
# LAYER_ORDER (lowest first): the core folders in their fixed order, then
# the Qt side of the platform layer, the windows and the application shell.
# With one order for all folders, no two folders can include each other.
# Run as: cmake -DSOURCE_DIR=... -DLAYER_ORDER=... -P
if(NOT LAYER_ORDER)
  message(FATAL_ERROR "LAYER_ORDER is empty")
endif()

# The folder of a path below src/: the longest folder of LAYER_ORDER it
# starts with ("platform/qt/x.h" is platform/qt, "platform/canvas.h" platform).
function(layer_of path result)
  set(found "")
  foreach(folder IN LISTS LAYER_ORDER)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${folder}/" AND length GREATER found_length)
      set(found "${folder}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(violations)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  if(own STREQUAL "")
    list(APPEND violations "${source}: in no folder of the layer order")
    continue()
  endif()
  list(FIND LAYER_ORDER "${own}" own_rank)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    layer_of("${header}" target)
    if(target STREQUAL "")
      continue()
    endif()
    list(FIND LAYER_ORDER "${target}" target_rank)
    if(target_rank GREATER own_rank)
      list(APPEND violations "${source}: ${header} (${own} may not include ${target})")
    endif()
  endforeach()
endforeach()

if(violations)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "includes that run up the layers:\n  ${listed}")
endif()
list(JOIN LAYER_ORDER " < " shown)
message(STATUS "every include runs down the layers: ${shown}")
