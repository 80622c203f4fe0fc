# Includes run one way only: app, main, tabs, widgets, screen base, platform. Every
# source includes by paths from the root, and one root include folder lets any file
# reach any other, so the order is checked here instead of by include folders: each
# folder names the layers it may include, and a quoted include of a folder outside them
# fails the configure step (or, run as a script with -DTALLOWEN_LAYER_ROOT=DIR, exits
# with an error) naming the file, its line and the include.
#
# The generators stand beside the tabs: only the tabs and above use them, and they use
# nothing but the core. The build settings header belongs to the tabs and above too:
# the layers below are handed what they need at start.

cmake_policy(VERSION 3.25)

set(_tallowen_layers core platform generators base widgets tabs main app)
set(_tallowen_layer_dirs_core platform/core)
set(_tallowen_layer_dirs_platform platform platform/sound)
set(_tallowen_layer_dirs_generators classes/generators)
set(_tallowen_layer_dirs_base classes/shell)
set(_tallowen_layer_dirs_widgets classes/ui)
set(_tallowen_layer_dirs_tabs classes/dice classes/lookup)
set(_tallowen_layer_dirs_main classes/main)
set(_tallowen_layer_dirs_app app)

set(_tallowen_may_core core)
set(_tallowen_may_platform platform core)
set(_tallowen_may_generators generators core)
set(_tallowen_may_base base platform core)
set(_tallowen_may_widgets widgets base platform core)
set(_tallowen_may_tabs tabs widgets base generators platform core config)
set(_tallowen_may_main main tabs widgets base generators platform core config)
set(_tallowen_may_app app main tabs widgets base generators platform core config)

# The layer of a root-relative path ("classes/ui/X.h"), or "" for one outside them.
function(_tallowen_layer_of path out)
  if(path STREQUAL "tallowen_config.h")
    set(${out} config PARENT_SCOPE)
    return()
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  foreach(layer IN LISTS _tallowen_layers)
    if(dir IN_LIST _tallowen_layer_dirs_${layer})
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Fails with every wrong-way include under root, one line each.
function(tallowen_check_layers root)
  set(wrong "")
  foreach(layer IN LISTS _tallowen_layers)
    foreach(dir IN LISTS _tallowen_layer_dirs_${layer})
      file(GLOB sources "${root}/${dir}/*.cpp" "${root}/${dir}/*.h")
      foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
          _tallowen_layer_of("${included}" target)
          if(target STREQUAL "" OR target IN_LIST _tallowen_may_${layer})
            continue()
          endif()
          file(RELATIVE_PATH shown "${root}" "${source}")
          string(APPEND wrong "\n  ${shown} (${layer}) includes ${included} (${target})")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(wrong)
    message(FATAL_ERROR "Includes against the layer order (app, main, tabs, widgets, base, platform):${wrong}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED TALLOWEN_LAYER_ROOT)
  tallowen_check_layers("${TALLOWEN_LAYER_ROOT}")
endif()
