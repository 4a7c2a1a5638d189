# What `cmake --install` puts under the prefix: the libraries with their
# SONAMEs, the plug-ins beside them (where the host and the library look
# for them), the quillon tool, the public headers, the CMake package
# (find_package(Quillon) -> Quillon::quillon) and the pkg-config file.
include(CMakePackageConfigHelpers)

foreach(library quillon_core quillon_lib)
  set_target_properties(${library} PROPERTIES VERSION ${PROJECT_VERSION}
                                              SOVERSION ${PROJECT_VERSION_MAJOR})
endforeach()
set_target_properties(quillon_lib PROPERTIES EXPORT_NAME quillon)

# Plug-ins are opened by file name, so they keep an unversioned name.
install(TARGETS quillon_grm quillon_reg LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS quillon_lib quillon_core EXPORT QuillonTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quillon
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(quillon_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Quillon)
install(EXPORT QuillonTargets NAMESPACE Quillon:: DESTINATION ${quillon_cmake_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuillonConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QuillonConfig.cmake
                              INSTALL_DESTINATION ${quillon_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillonConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuillonConfig.cmake
              ${PROJECT_BINARY_DIR}/QuillonConfigVersion.cmake
        DESTINATION ${quillon_cmake_dir})

configure_file(${PROJECT_SOURCE_DIR}/cmake/quillon.pc.in ${PROJECT_BINARY_DIR}/quillon.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quillon.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
