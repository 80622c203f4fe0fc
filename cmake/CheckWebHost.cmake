# The app posts the campaign-data password to the web host, so its address must be
# https://: over http:// anyone on the way would read the password.
#
# Included by the build; also run on its own as a script, which is how the tests try it:
#   cmake -DTALLOWEN_WEB_HOST=http://example.invalid -P cmake/CheckWebHost.cmake
function(tallowen_check_web_host address)
  string(TOLOWER "${address}" lowered)
  if(NOT lowered MATCHES "^https://[^/?#]+")
    message(FATAL_ERROR "TALLOWEN_WEB_HOST must be an https:// address with a host, "
      "because the campaign password is sent to it; got \"${address}\"")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tallowen_check_web_host("${TALLOWEN_WEB_HOST}")
endif()
