// The entry of the program: makes sure the data files and manage.txt exist, reads the
// settings, examines the command-line words, and hands the run to the stage chain or to the
// marking run; before the work it removes what the previous run left, after it lists what
// this run leaves.
#ifndef TAVU_CONTROL_TAVUMAIN_H
#define TAVU_CONTROL_TAVUMAIN_H

constexpr int ERROR_CODE = 1;
// The run could not finish: the memory ran out, or standard output could not be written.
constexpr int EXIT_TROUBLE = 2;
constexpr bool WITH_COMMENTS = true;
constexpr bool WITHOUT_COMMENTS = false;

// Runs the program with the words argv[1] to argv[argc - 1]; returns the exit code.
int tavuMain(int argc, char** argv);

// Writes the banner and the usage text, with or without comments, to standard error.
void guide(bool withComments);

#endif
