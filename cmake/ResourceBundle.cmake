# The folder of files that the program reads at run time (see core/Bundle.h).

set(TREVALUNE_BUNDLE_NAME Trevalune_Trevalune.bundle)
set(TREVALUNE_BUNDLE ${PROJECT_BINARY_DIR}/${TREVALUNE_BUNDLE_NAME})
# The folder that holds the bundle once installed.
set(TREVALUNE_INSTALLED_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/trevalune)

# Puts a copy of a file in the bundle. Links are followed, so the bundle stands on its own.
function(trevalune_bundle_file source destination)
  configure_file(${source} ${TREVALUNE_BUNDLE}/${destination} COPYONLY)
endfunction()

# Puts copies of several files in one folder of the bundle.
function(trevalune_bundle_files folder)
  foreach(source IN LISTS ARGN)
    cmake_path(GET source FILENAME name)
    trevalune_bundle_file(${source} ${folder}/${name})
  endforeach()
endfunction()
