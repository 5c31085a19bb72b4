// The names of the files a run reads and writes under fixed names, all in the current
// directory: the settings, the three data files the user edits, the serial number, the
// clean-up list and its record, the error file, and the default thread.
#ifndef TAVU_FILES_FILENAMES_H
#define TAVU_FILES_FILENAMES_H

constexpr const char* MANAGE_TEXT = "manage.txt";
constexpr const char* DRAFO_CSV = "drafo.csv";
constexpr const char* EXCLUDE_TEXT = "exclude.txt";
constexpr const char* SEPARATE_TEXT = "separate.txt";
constexpr const char* SERIAL_TEXT = "serial.txt";
constexpr const char* REMOVE_ERROR_TEXT = "remove_e.txt";
// The program's own record of the names it put in remove_e.txt: a listed name is deleted only
// when the record names it too. No clean-up pattern matches it.
constexpr const char* LISTED_RECORD = ".tavu.listed";
constexpr const char* ERROR_TEXT = "error.txt";
constexpr const char* WHO_TEXT = "who.txt";
// The lock by which runs in one directory take turns; no clean-up pattern matches it.
constexpr const char* LOCK_TEXT = ".tavu.lock";
// The record of what the program wrote, carried from run to run (files/WrittenRecord); no
// clean-up pattern matches it.
constexpr const char* WRITTEN_RECORD = ".tavu.written";

#endif
