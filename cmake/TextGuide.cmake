# Writes the Japanese guide as a text file Notepad opens on a double-click:
# UTF-8 with a byte-order mark and CRLF line ends; pictures named by their file.
#   cmake -DIN=README.ja.md -DOUT=README.ja.txt -P TextGuide.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REGEX REPLACE "!\\[([^]]*)\\]\\(([^)]*)\\)" "（図: \\1、\\2）" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${OUT} "${bom}${text}")
