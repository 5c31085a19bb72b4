# The program's messages in the users' languages. po/tavu.pot holds every message of the
# sources (the "tavu_pot" target makes it anew with xgettext); po/LANG.po holds a language's
# texts, compiled by msgfmt into LANG/LC_MESSAGES/tavu.mo under "locale" in the build
# directory, where the program built there finds it. The Linux program reads it with the C
# library's gettext from the install's locale directory; the Windows program carries the
# catalogue inside it, compiled into a byte array.
set(TAVU_LANGUAGES ja)
find_program(TAVU_MSGFMT msgfmt)
find_program(TAVU_XGETTEXT xgettext)
set(TAVU_CATALOGUES)
if(TAVU_MSGFMT)
  foreach(language ${TAVU_LANGUAGES})
    set(directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES)
    add_custom_command(OUTPUT ${directory}/tavu.mo
      COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
      COMMAND ${TAVU_MSGFMT} --check -o ${directory}/tavu.mo ${CMAKE_SOURCE_DIR}/po/${language}.po
      DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
      VERBATIM)
    list(APPEND TAVU_CATALOGUES ${directory}/tavu.mo)
  endforeach()
else()
  message(WARNING "msgfmt was not found, so tavu is built without its Japanese messages "
                  "(apt-get install gettext)")
endif()
add_custom_target(tavu_catalogues ALL DEPENDS ${TAVU_CATALOGUES})
add_dependencies(tavu tavu_catalogues)

if(WIN32)
  # The catalogue inside the program: an empty one when msgfmt is missing.
  set(TAVU_EMBEDDED_CATALOGUE ${CMAKE_BINARY_DIR}/catalogue/CatalogueJa.cpp)
  set(TAVU_JA_MO "")
  if(TAVU_MSGFMT)
    set(TAVU_JA_MO ${CMAKE_BINARY_DIR}/locale/ja/LC_MESSAGES/tavu.mo)
  endif()
  add_custom_command(OUTPUT ${TAVU_EMBEDDED_CATALOGUE}
    COMMAND ${CMAKE_COMMAND} -DIN=${TAVU_JA_MO} -DOUT=${TAVU_EMBEDDED_CATALOGUE}
            -DNAME=TAVU_CATALOGUE_JA -P ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogue.cmake
    DEPENDS ${TAVU_JA_MO} ${CMAKE_SOURCE_DIR}/cmake/EmbedCatalogue.cmake
    VERBATIM)
  target_sources(tavulib PRIVATE ${TAVU_EMBEDDED_CATALOGUE})
else()
  # Where the program finds the catalogues once installed, from the directory it is in.
  file(RELATIVE_PATH TAVU_LOCALE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/os/Posix.cpp APPEND PROPERTY COMPILE_DEFINITIONS
               TAVU_LOCALE_FROM_BIN="${TAVU_LOCALE_FROM_BIN}")
  foreach(language ${TAVU_LANGUAGES})
    if(TAVU_MSGFMT)
      install(FILES ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/tavu.mo
              DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
    endif()
  endforeach()
endif()

# Makes po/tavu.pot anew from the sources: every text given to said() or marked with N_().
if(TAVU_XGETTEXT)
  file(GLOB_RECURSE TAVU_MESSAGE_SOURCES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  list(FILTER TAVU_MESSAGE_SOURCES EXCLUDE REGEX ".*Test\\.cpp$")
  list(SORT TAVU_MESSAGE_SOURCES)
  add_custom_target(tavu_pot
    COMMAND ${TAVU_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=said --keyword=N_
            --add-comments=TRANSLATORS: --add-location=file --package-name=tavu
            --package-version=${PROJECT_VERSION} --msgid-bugs-address= -o po/tavu.pot
            ${TAVU_MESSAGE_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    VERBATIM)
endif()
