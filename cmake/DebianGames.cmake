# Run by CPack on the staged files before it makes the .deb: Debian keeps games'
# executables in /usr/games, where `cmake --install` uses bin/. The content is
# found from the executable's folder, PREFIX/games as well as PREFIX/bin.
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
foreach(bin ${staged})
  get_filename_component(usr "${bin}" DIRECTORY)
  file(RENAME "${bin}" "${usr}/games")
endforeach()
if(NOT staged)
  message(FATAL_ERROR "DebianGames: no usr/bin under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
