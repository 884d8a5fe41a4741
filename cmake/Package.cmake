# SPDX-License-Identifier: MIT
# The Debian packages, built by CPack's DEB generator (make deb, or cpack in
# a build folder) from what `cmake --install` puts under the prefix, with
# the prefix /usr, so the game lands in /usr/games and its data in
# /usr/share/games/tilora. Each install() belongs to a component, and each
# component is a package:
#
#   game    tilora          the game, the launcher, the samples, the menu
#                           entry, icons, AppStream data, manual pages
#                           (every install() without a COMPONENT)
#   import  tilora-import   the photo importer and its manual page, when
#                           the build has it (libvips found)
#
# dpkg-shlibdeps works out the libraries each one depends on, so libvips
# and all it brings stay with tilora-import, which tilora only recommends.

# Who the packages and the desktop data name, kept in one place.
set(TILORA_APP_ID org.tilora.Tilora)
set(TILORA_WEB_URL "" CACHE STRING
  "Tilora's web home, if it has one: the packages' homepage and where AppStream finds the screenshots (docs/ below it); empty leaves both out")
# Names under .example are reserved and never reach a real place (earlier
# builds kept such a placeholder in their cache): they count as no address.
if(TILORA_WEB_URL MATCHES "^[a-z]+://[^/]*\\.example(/|$)")
  message(WARNING "TILORA_WEB_URL ${TILORA_WEB_URL} is no real address: left out")
  set_property(CACHE TILORA_WEB_URL PROPERTY VALUE "")
  set(TILORA_WEB_URL "")
endif()
# Who answers for the packages: an address under .invalid, reserved never
# to reach anyone, until a distribution's packager names theirs with
# -DTILORA_MAINTAINER="Name <address>" or TILORA_MAINTAINER in the
# environment of the first configure.
if(DEFINED ENV{TILORA_MAINTAINER} AND NOT "$ENV{TILORA_MAINTAINER}" STREQUAL "")
  set(tilora_maintainer_default "$ENV{TILORA_MAINTAINER}")
else()
  set(tilora_maintainer_default "Tilora <tilora@tilora.invalid>")
endif()
set(TILORA_MAINTAINER "${tilora_maintainer_default}" CACHE STRING
  "The packages' Maintainer: \"Name <address>\"")
if(NOT TILORA_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "TILORA_MAINTAINER \"${TILORA_MAINTAINER}\" is not \"Name <address>\"")
endif()
set(TILORA_RELEASE_DATE 2026-12-15)
set(TILORA_PACKAGE_DATE 2026-12-16)  # the date of the packages' revision
# The packaging's own revision: the packages are 7.0-2, the game 7.0.
set(TILORA_DEBIAN_REVISION 2)
set(TILORA_PACKAGE_VERSION "${PROJECT_VERSION}-${TILORA_DEBIAN_REVISION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilora)
set(CPACK_PACKAGE_VENDOR "The Tilora developers")
set(CPACK_PACKAGE_CONTACT "${TILORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
if(TARGET tilora-import)
  list(APPEND CPACK_COMPONENTS_ALL import)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TILORA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TILORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT TILORA_WEB_URL STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TILORA_WEB_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# tilora: the game asks Mesa for its software renderer; the launcher finds
# the Pictures folder with xdg-user-dir and imports photos with
# tilora-import when they are installed, and starts the game without them.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tilora)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1-mesa-dri")
if(TARGET tilora-import)
  set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "tilora-import, xdg-user-dirs")
else()
  set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-user-dirs")
endif()
set(CPACK_DEBIAN_GAME_DESCRIPTION "sliding-tile picture puzzle
Tilora cuts a picture into a 5 x 5 grid of 24 tiles and a blank and
shuffles it; click the tiles in line with the blank to slide them back
until the picture is whole again. It has shuffle levels from 0 to 10,
the tile numbers and the whole picture in small as hints, and saved games.

The menu entry starts the game in a Tilora folder of the player's
Pictures folder, seeded with sample pictures on the first start; the
player's own 520 x 425 pictures go there too, and with tilora-import
installed, photos put there become pictures by themselves.")

# tilora-import: its libraries come from dpkg-shlibdeps alone. The tilora
# packages before 7.0-2 held the importer: tilora-import takes over its
# files (Replaces) and cannot stand beside such a package (Breaks), so that
# apt upgrades tilora along with it.
set(CPACK_DEBIAN_IMPORT_PACKAGE_NAME tilora-import)
set(CPACK_DEBIAN_IMPORT_PACKAGE_SOURCE tilora)
set(CPACK_DEBIAN_IMPORT_PACKAGE_BREAKS "tilora (<< ${TILORA_PACKAGE_VERSION})")
set(CPACK_DEBIAN_IMPORT_PACKAGE_REPLACES "tilora (<< ${TILORA_PACKAGE_VERSION})")
set(CPACK_DEBIAN_IMPORT_DESCRIPTION "photo importer for the Tilora picture puzzle
tilora-import makes pictures for Tilora, the sliding-tile picture puzzle,
from photos of any size in any format that libvips reads (JPEG, PNG,
WebP, HEIC, TIFF, GIF and more): it turns them upright, converts them to
8-bit sRGB and shrinks and crops them to 520 x 425 pixels, keeping the
part that draws the eye.

Tilora's launcher runs it on the photos in the player's picture folder
at every start.")

include(CPack)
