# What `cmake --install` lays out, and the Debian package that `cpack` makes of it.

install(TARGETS trevalune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found by the program relative to its own folder (core/Bundle.cpp).
install(DIRECTORY ${TREVALUNE_BUNDLE} DESTINATION ${CMAKE_INSTALL_DATADIR}/trevalune)

# The desktop's view of the program: its menu entry, its icon, and the one file type it opens that the shared
# database lacks.
set(desktopFiles ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktopFiles}/trevalune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktopFiles}/trevalune-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME trevalune.xml)
set(icon ${PROJECT_SOURCE_DIR}/resources/AppIcon.svg)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME trevalune.svg)
# The same drawing in pixels, for desktops that cannot read SVG.
set(iconSizes 16 24 32 48 64 128 256)
set(iconFolder ${PROJECT_BINARY_DIR}/icons)
set(pixelIcons ${iconSizes})
list(TRANSFORM pixelIcons REPLACE "(.+)" "${iconFolder}/\\1x\\1/apps/trevalune.png")
add_custom_command(OUTPUT ${pixelIcons} COMMAND render_icon ${icon} ${iconFolder} ${iconSizes} DEPENDS render_icon ${icon}
                   COMMENT "Drawing the application icon")
add_custom_target(pixel_icons ALL DEPENDS ${pixelIcons})
install(DIRECTORY ${iconFolder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevalune)
set(CPACK_PACKAGE_VENDOR Trevalune)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conception de scénarios pédagogiques")
set(CPACK_PACKAGE_DESCRIPTION
    "Trevalune aide l’enseignant à concevoir ses séances : un tableau de moments
et d’activités, l’analyse du temps passé, une chronologie, l’import et l’export
(JSON, Markdown, CSV, Excel, HTML, Word) et un assistant qui s’appuie sur un
modèle de langue.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER Trevalune)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries that the program links come from dpkg-shlibdeps, with the web engine's helper program; these are
# what it reads or loads by itself at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-inter, hunspell-fr-classical, libsecret-1-0, qt6-translations-l10n, xdg-utils")
# A keyring for the API keys and sign-ins, and the desktop's own file dialogs: GTK's, or those of the desktop's portal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnome-keyring | kwalletmanager, qt6-gtk-platformtheme, qt6-xdgdesktopportal-platformtheme")
include(CPack)
