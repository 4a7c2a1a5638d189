# What `cmake --install` puts under the prefix: the libraries with their
# SONAMEs, the plug-ins beside them (where the host and the library look
# for them), the quillon tool, and later the public headers, the CMake
# package and the pkg-config file.
set_target_properties(quillon_core PROPERTIES VERSION ${PROJECT_VERSION}
                                              SOVERSION ${PROJECT_VERSION_MAJOR})

# Plug-ins are opened by file name, so they keep an unversioned name.
install(TARGETS quillon_core quillon_grm
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
