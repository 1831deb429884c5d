# What `cmake --install` lays out.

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
