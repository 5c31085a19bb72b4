# Writes a text file as Windows users' editors expect it: UTF-8 with the byte-order mark, every
# line ended by CR LF. Run as a script:
#   cmake -DIN=doc/guide.md -DOUT=guide.txt [-DGROFF=/usr/bin/groff] -P WindowsText.cmake
# With GROFF, IN is a manual page, laid out as text first (no bold, no underlining).
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbu ${IN} OUTPUT_VARIABLE text
                  RESULT_VARIABLE laidOut)
  if(NOT laidOut EQUAL 0)
    message(FATAL_ERROR "groff could not lay out ${IN}")
  endif()
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
if(NOT text MATCHES "\n$")
  string(APPEND text "\n")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byteOrderMark)
file(WRITE ${OUT} "${byteOrderMark}${text}")
