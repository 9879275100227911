#ifndef QUENVALE_CLI_COMMANDLINE_H
#define QUENVALE_CLI_COMMANDLINE_H

// The command-line front end. `quenvale` and `quenvale ROM` open the window;
// any option, or more than one argument, makes a command-line run, which
// needs no display.
bool isCommandLineRun(int argc, char *argv[]);

// Runs the command line and returns the exit status: 0 when done, 1 when
// the work failed, 2 for a usage error. --help and --version are Qt's.
int runCommandLine(int argc, char *argv[]);

#endif
