# The folder of files that the program reads at run time (see core/Bundle.h).

set(TREVALUNE_BUNDLE ${PROJECT_BINARY_DIR}/Trevalune_Trevalune.bundle)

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
