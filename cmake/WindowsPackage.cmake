# The package for Windows users: tavu-VERSION-win64.zip, a folder holding tavu.exe, the guides
# for users (English and Japanese), the manual laid out as text, the licence and the sample
# thread who.txt, so that a console
# opened in it runs "tavu who.txt" at once. The texts are written as Windows editors expect
# them (cmake/WindowsText.cmake); the thread keeps its bytes, Shift-JIS as pasted.
set(TAVU_WINDOWS_TEXTS ${CMAKE_BINARY_DIR}/windows)
set(TAVU_TEXT_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/WindowsText.cmake)
set(TAVU_TEXT_FILES)

# The guides, and the licence where the sources have one.
set(TAVU_TEXT_SOURCES "doc/guide.md|guide.txt" "doc/guide.ja.md|guide.ja.txt")
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  list(APPEND TAVU_TEXT_SOURCES "LICENSE|LICENSE.txt")
else()
  message(WARNING "No LICENSE in the sources: the Windows package goes without a licence")
endif()
foreach(pair ${TAVU_TEXT_SOURCES})
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  add_custom_command(OUTPUT ${TAVU_WINDOWS_TEXTS}/${name}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${source} -DOUT=${TAVU_WINDOWS_TEXTS}/${name}
            -P ${TAVU_TEXT_SCRIPT}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} ${TAVU_TEXT_SCRIPT}
    VERBATIM)
  list(APPEND TAVU_TEXT_FILES ${TAVU_WINDOWS_TEXTS}/${name})
endforeach()

# The manual page, laid out by groff as man shows it.
find_program(TAVU_GROFF groff)
if(TAVU_GROFF)
  add_custom_command(OUTPUT ${TAVU_WINDOWS_TEXTS}/MANUAL.txt
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/doc/tavu.1
            -DOUT=${TAVU_WINDOWS_TEXTS}/MANUAL.txt -DGROFF=${TAVU_GROFF} -P ${TAVU_TEXT_SCRIPT}
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/tavu.1 ${TAVU_TEXT_SCRIPT}
    VERBATIM)
  list(APPEND TAVU_TEXT_FILES ${TAVU_WINDOWS_TEXTS}/MANUAL.txt)
else()
  message(WARNING "groff was not found: the Windows package goes without the manual "
                  "(apt-get install groff-base)")
endif()
add_custom_target(tavu_windows_texts ALL DEPENDS ${TAVU_TEXT_FILES})

install(TARGETS tavu RUNTIME DESTINATION .)
install(FILES ${TAVU_TEXT_FILES} DESTINATION .)
install(FILES sample/who.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tavu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tavu-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
