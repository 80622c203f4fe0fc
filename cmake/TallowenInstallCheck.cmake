# Run by CTest (shell/install): installs the build into a fresh prefix, checks what
# is there, and starts the installed app headless with a home of its own.
#   -DBUILD_DIR=  -DWORK_DIR=  -DICON_SIZES=16,24,...  -DMODULE_DIR=lib/tallowen  -DAPP_VERSION=
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${prefix} ${home})

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the install failed (${rc}):\n${out}\n${err}")
endif()

string(REPLACE "," ";" sizes "${ICON_SIZES}")
set(expected bin/tallowen ${MODULE_DIR}/libtallowen_sound.so ${MODULE_DIR}/libtallowen_net.so
             share/applications/tallowen.desktop
             share/icons/hicolor/scalable/apps/tallowen.svg)
foreach(size IN LISTS sizes)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tallowen.png)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${prefix}/${path})
    file(GLOB_RECURSE present RELATIVE ${prefix} ${prefix}/*)
    string(JOIN "\n  " present ${present})
    fail("missing from the installed tree: ${path}\ninstalled:\n  ${present}")
  endif()
endforeach()

file(READ ${prefix}/share/applications/tallowen.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Tallowen" "Exec=tallowen" "Icon=tallowen")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    fail("the desktop entry has no line ${line}:\n${entry}")
  endif()
endforeach()

# Each PNG is the size its folder names: the width and height in its header.
foreach(size IN LISTS sizes)
  file(READ ${prefix}/share/icons/hicolor/${size}x${size}/apps/tallowen.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 magic)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("the ${size}x${size} icon is not a PNG of that size (${magic}, ${width}x${height})")
  endif()
endforeach()

set(app_env QT_QPA_PLATFORM=offscreen HOME=${home} XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache
            XDG_CONFIG_HOME=${home}/config XDG_RUNTIME_DIR=${home}/run)
file(MAKE_DIRECTORY ${home}/run)
file(CHMOD ${home}/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The installed app finds the module installed beside it, not the one in the build.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${app_env} TALLOWEN_EXIT_AFTER_FIRST_FRAME=1
                        QT_LOGGING_RULES=tallowen.trace=true ${prefix}/bin/tallowen
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  fail("the installed app ended with ${rc}:\n${out}\n${err}")
endif()
string(FIND "${err}" "sound module at ${prefix}/${MODULE_DIR}/libtallowen_sound.so" at)
if(at LESS 0)
  fail("the installed app did not find its installed sound module:\n${err}")
endif()
if(NOT EXISTS ${home}/data/Tallowen/Tallowen/quelvane.json)
  fail("the installed app did not go through its start-up (no record stored)")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${app_env} ${prefix}/bin/tallowen --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "Tallowen ${APP_VERSION}\n")
  fail("the installed app's --version gave ${rc}: '${out}' '${err}'")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
