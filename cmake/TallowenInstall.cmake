# `cmake --install build --prefix P`: the app in P/bin, its sound and network modules in
# P/lib/tallowen, the desktop entry and the icons under P/share. The tables, drawings,
# sounds and fonts are compiled into the app; their licences go with the docs.
include(GNUInstallDirs)

set(TALLOWEN_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tallowen)
# The app finds its modules from its own folder, so the tree may be put under any prefix.
file(RELATIVE_PATH _tallowen_module_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TALLOWEN_MODULE_INSTALL_DIR})
target_compile_definitions(tallowen_platform PRIVATE TALLOWEN_MODULE_FROM_BIN="${_tallowen_module_from_bin}")

# The window's icon, in the sizes window managers pick from.
set(TALLOWEN_ICON_SIZES 16 24 32 48 64 128 256)
set(_tallowen_icon_files assets/icons/tallowen.svg)
foreach(size IN LISTS TALLOWEN_ICON_SIZES)
  list(APPEND _tallowen_icon_files assets/icons/tallowen-${size}.png)
endforeach()
qt_add_resources(tallowen "tallowen_icon" PREFIX "/" BASE ${CMAKE_SOURCE_DIR} FILES ${_tallowen_icon_files})

install(TARGETS tallowen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tallowen_sound tallowen_net LIBRARY DESTINATION ${TALLOWEN_MODULE_INSTALL_DIR})
install(FILES cmake/tallowen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icons/tallowen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS TALLOWEN_ICON_SIZES)
  install(FILES assets/icons/tallowen-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tallowen.png)
endforeach()
install(FILES README.md assets/fonts/Cabin-LICENSE.txt assets/fonts/OpenSans-LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TALLOWEN_BUILD_TESTS)
  string(JOIN "," _tallowen_icon_sizes ${TALLOWEN_ICON_SIZES})
  # Installs into a fresh prefix of its own, checks the tree and starts the installed app.
  add_test(NAME shell/install
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
                   -DICON_SIZES=${_tallowen_icon_sizes} -DMODULE_DIR=${TALLOWEN_MODULE_INSTALL_DIR}
                   -DAPP_VERSION=${TALLOWEN_APP_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/TallowenInstallCheck.cmake)
  set_tests_properties(shell/install PROPERTIES TIMEOUT 300)
endif()
