# Run by CPack after its staging install, before it packs the files: every
# directory of the package becomes rwxr-xr-x. Installing creates the
# directories with the umask of whoever runs cpack (CMake's
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS is masked by it too), and a
# package's directories must not depend on that.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                           GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
