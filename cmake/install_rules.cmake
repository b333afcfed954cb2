# Where the program's files go: installed (GNU folders under the prefix), and
# in a build folder, whose "data" folder beside the program points at the
# source tree's entries so that a program run from the build folder finds
# them without ZIVADUZ.

# The build folder's data folder: a folder of links, one for each entry of
# the source's data/, so that files the build makes (fmts/, the add-on's
# formats) sit beside them.
set(zovozi_build_data "${PROJECT_BINARY_DIR}/data")
file(MAKE_DIRECTORY "${zovozi_build_data}")
file(GLOB zovozi_data_entries CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/data" "${PROJECT_SOURCE_DIR}/data/*")
foreach(entry IN LISTS zovozi_data_entries)
  if(NOT entry STREQUAL ".keep" AND NOT entry STREQUAL "fmts" AND NOT EXISTS "${zovozi_build_data}/${entry}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/data/${entry}" "${zovozi_build_data}/${entry}" SYMBOLIC)
  endif()
endforeach()

install(TARGETS zovozi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sanitizer build keeps its core in a shared library: the installed
# program finds it in the package's own library folder.
get_target_property(zovozi_core_type zovozi_core TYPE)
if(zovozi_core_type STREQUAL "SHARED_LIBRARY")
  install(TARGETS zovozi_core LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zovozi)
  file(RELATIVE_PATH zovozi_lib_from_program "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/zovozi")
  set_target_properties(zovozi PROPERTIES INSTALL_RPATH "$ORIGIN/${zovozi_lib_from_program}")
endif()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zovozi PATTERN ".keep" EXCLUDE)
install(FILES app/zovozi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES app/org.zovozi.Zovozi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES app/zovozi.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES app/zovozi-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zovozi.xml)

set(ZOVOZI_SCREENSHOT_BASE_URL "" CACHE STRING
  "Web address of the folder that holds this tree's docs/, for the AppStream screenshot (none when empty)")
set(metainfo_in "${PROJECT_SOURCE_DIR}/app/org.zovozi.Zovozi.metainfo.xml.in")
set(metainfo_out "${PROJECT_BINARY_DIR}/org.zovozi.Zovozi.metainfo.xml")
include(${PROJECT_SOURCE_DIR}/cmake/write_metainfo.cmake)
install(FILES ${metainfo_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The user's documents, where the README's links find them; the developers'
# notes of docs/ stay in the tree.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/features.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
