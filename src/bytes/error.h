#ifndef QUENVALE_BYTES_ERROR_H
#define QUENVALE_BYTES_ERROR_H

#include <stdexcept>

// An error for the user to read: its message, in UTF-8, is what the error
// box or the command line shows.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

#endif
