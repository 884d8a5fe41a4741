# SPDX-License-Identifier: MIT
# The AppStream data: tilora.metainfo.xml.in configured with the variables
# in scope. The homepage and the screenshots point at Tilora's web home, so
# without one (TILORA_WEB_URL empty) both elements are left out rather than
# naming a place that does not exist.
#
#   tilora_write_metainfo(IN OUT)    OUT is rewritten only when it changes
function(tilora_write_metainfo in out)
  file(READ ${in} text)
  string(CONFIGURE "${text}" text @ONLY)
  if(TILORA_WEB_URL STREQUAL "")
    string(REGEX REPLACE "\n *<url type=\"homepage\">[^\n]*</url>" "" text "${text}")
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" text "${text}")
  endif()
  set(old "")
  if(EXISTS ${out})
    file(READ ${out} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${out} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${in})
endfunction()
