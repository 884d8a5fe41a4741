# The Debian package, built by CPack's DEB generator (make deb, or cpack in
# a build folder): everything `cmake --install` puts under the prefix, with
# the prefix /usr, so the game lands in /usr/games and its data in
# /usr/share/games/tilora. dpkg-shlibdeps works out the libraries it
# depends on.

# Who the package and the desktop data name, kept in one place.
set(TILORA_APP_ID org.tilora.Tilora)
set(TILORA_WEB_URL "https://tilora.example" CACHE STRING
  "Tilora's web home: the package's homepage and where AppStream finds the screenshots (docs/ below it)")
set(TILORA_MAINTAINER "Tilora maintainers <maintainers@users.noreply.c-seed-d77b726c.example>")
set(TILORA_RELEASE_DATE 2026-12-15)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilora)
set(CPACK_PACKAGE_VENDOR "The Tilora developers")
set(CPACK_PACKAGE_CONTACT "${TILORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TILORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TILORA_WEB_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game asks Mesa for its software renderer; the launcher finds the
# Pictures folder with xdg-user-dir.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "sliding-tile picture puzzle
Tilora cuts a picture into a 5 x 5 grid of 24 tiles and a blank and
shuffles it; click the tiles in line with the blank to slide them back
until the picture is whole again. It has shuffle levels from 0 to 10,
the tile numbers and the whole picture in small as hints, and saved games.

The menu entry starts the game in a Tilora folder of the player's
Pictures folder, seeded with sample pictures on the first start; the
player's own 520 x 425 pictures go there too.")

include(CPack)
