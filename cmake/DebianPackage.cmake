# The Linux install and the Debian package: the program, the manual page, the copyright, the
# changelog and the bash completion, and CPack's settings for the .deb.
include(GNUInstallDirs)
# Directories the install makes are 0755 whatever the umask, as packages expect.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual page and the Debian changelog are installed compressed with gzip -9n (no name or
# time stamp in the header, so that two builds give the same bytes), as Debian requires.
find_program(TAVU_GZIP gzip)
set(TAVU_MANUAL ${CMAKE_SOURCE_DIR}/doc/tavu.1)
set(TAVU_CHANGELOG)
if(TAVU_GZIP)
  set(TAVU_MANUAL ${CMAKE_BINARY_DIR}/packaging/tavu.1.gz)
  set(TAVU_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
  set(TAVU_MANUAL_JA ${CMAKE_BINARY_DIR}/packaging/ja/tavu.1.gz)
  foreach(pair "doc/tavu.1|tavu.1" "doc/tavu.ja.1|ja/tavu.1" "packaging/changelog|changelog.Debian")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${CMAKE_BINARY_DIR}/packaging/${name}
      COMMAND ${TAVU_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${name}
      DEPENDS ${CMAKE_SOURCE_DIR}/${source}
      VERBATIM)
  endforeach()
  add_custom_target(tavu_documents ALL DEPENDS ${TAVU_MANUAL} ${TAVU_MANUAL_JA} ${TAVU_CHANGELOG})
endif()

install(TARGETS tavu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops the compilers'
# .comment and .note sections, which only name their versions, as Debian's own strip does.
if(CMAKE_STRIP AND NOT WIN32)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tavu>\"
        RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"strip could not remove the .comment and .note sections of tavu\")
      endif()
    endif()")
endif()
install(FILES ${TAVU_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The Japanese manual page, where man finds it for a Japanese locale.
if(TAVU_MANUAL_JA)
  install(FILES ${TAVU_MANUAL_JA} DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
endif()
install(FILES packaging/copyright ${TAVU_CHANGELOG} doc/guide.md doc/guide.ja.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES completion/tavu.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tavu)

# The Debian package. The maintainer is the project's shared address, not a person's: whoever
# hands out packages of their own build sets theirs with -DTAVU_PACKAGE_MAINTAINER=...
set(TAVU_PACKAGE_MAINTAINER "tavu authors <tavu-authors@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision: packaging/changelog's latest entry reads VERSION-RELEASE.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the winners of a Loto 7 draw in a pasted message-board thread")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "tavu reads the text of a message-board thread pasted into a file, with the draw\n"
    "written on its first line, and lists every posted pick that matches the asked\n"
    "number of winning numbers (and a bonus number), or writes CSV tables of all\n"
    "picks with at least one winning number, the best first.\n"
    "\n"
    "Before it looks for winners, a chain of editing stages brings the loose text\n"
    "into one form: posts that hold a text of an exclusion list are dropped,\n"
    "full-width digits become ASCII, picks labelled 8to7 to 11to7 are expanded into\n"
    "their seven-number picks, and lines with several picks are cut. It can also\n"
    "show the draw as a mark sheet, with the colours of its balls.\n"
    "\n"
    "A thread may be UTF-8, as a browser copies it, or Shift-JIS (CP932); the\n"
    "files it gives are written in the thread's encoding. The messages are in\n"
    "Japanese or English, as the user's locale says.")
set(CPACK_PACKAGE_CONTACT "${TAVU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(TAVU_LINKS_RUNTIME)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12)")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The changelog's latest entry must name the package's version. While it holds one entry,
# lintian asks for the Debian bug that such a first upload closes; the package is not meant
# for Debian's archive, so it carries an override for that warning until a second entry.
file(STRINGS packaging/changelog TAVU_CHANGELOG_ENTRIES REGEX "^tavu \\(")
list(GET TAVU_CHANGELOG_ENTRIES 0 TAVU_CHANGELOG_TOP)
if(NOT TAVU_CHANGELOG_TOP MATCHES "^tavu \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
  message(WARNING "packaging/changelog begins \"${TAVU_CHANGELOG_TOP}\": add an entry for "
                  "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE} before making a package")
endif()
list(LENGTH TAVU_CHANGELOG_ENTRIES TAVU_CHANGELOG_COUNT)
if(TAVU_CHANGELOG_COUNT EQUAL 1)
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tavu)
endif()
