#ifndef QUENVALE_TESTS_PROGRAMWINDOWS_H
#define QUENVALE_TESTS_PROGRAMWINDOWS_H

#include "uidriver.h"

#include <QString>

#include <functional>

// The program's three windows, created as start-up creates them, with the
// main window shown; destroyed with this object.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Opens fileName through "Open rom" and the open dialog; beforeAccept,
    // when given, runs as the dialog is about to accept the name. A warning
    // box that the open shows is answered with OK; returns what it showed.
    MessageBoxSeen open(const QString &fileName, std::function<void()> beforeAccept = {});
};

#endif
