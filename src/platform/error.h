#ifndef QUENVALE_PLATFORM_ERROR_H
#define QUENVALE_PLATFORM_ERROR_H

#include "bytes/error.h"

#include <QString>

#include <exception>

// An error's message as Qt text; it travels as UTF-8 so that
// std::exception::what() stays meaningful.
inline QString errorMessage(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Raises an Error whose message is what the error box shows.
[[noreturn]] inline void raiseError(const QString &message)
{
    throw Error(message.toStdString());
}

// An error's message as it is shown to the user: with "." added when its
// last character sorts after ".", so "Invalid SelStart" reads as a sentence.
inline QString errorSentence(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

#endif
