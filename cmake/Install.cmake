# Where `cmake --install` puts the program for a Linux desktop, and how CPack turns that
# into a Debian package. The desktop entry, the icon and the AppStream metainfo use the
# freedesktop.org layout, so menus, launchers and software centres find them under the
# install prefix's share/ folder.
include(GNUInstallDirs)
include(ManPage)

# The metafile converter runs as a child process and is looked for beside the program.
install(TARGETS albrivo albrivo-metafile albrivo-media RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/packaging/albrivo.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_SOURCE_DIR}/app/resources/albrivo.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/example.albrivo.albrivo.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME albrivo)
set(CPACK_PACKAGE_VENDOR "Albrivo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turns a list of pictures into a static HTML photo gallery")
# CPack puts the summary on the Description line and indents this text under it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Albrivo collects pictures in an ordered list, each with a title and a caption, and\n"
    "writes an index page of thumbnails, one page per picture and the pictures as\n"
    "bitmaps. `albrivo build` does the same from the command line, without a display.")
set(CPACK_PACKAGE_CONTACT "Albrivo developers <maintainers@albrivo.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps reads the libraries the program links (Qt 6, libjpeg, the C++ runtime)
# and names the packages that provide them. Qt loads plugins at run time, which no linker
# entry shows: the X11 platform and the JPEG and GIF readers come with libqt6gui6, the SVG
# icon engine for the window icon with libqt6svg6, and TIFF and WebP input with the
# image formats plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-wayland")
include(CPack)
