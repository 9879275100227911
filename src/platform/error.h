#ifndef QUENVALE_PLATFORM_ERROR_H
#define QUENVALE_PLATFORM_ERROR_H

#include <QString>

#include <stdexcept>

// An error raised inside an event handler. Its message is what the error box
// shows; it travels as UTF-8 so that std::exception::what() stays meaningful.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

// An error's message as it is shown to the user: with "." added when its
// last character sorts after ".", so "Invalid SelStart" reads as a sentence.
inline QString errorSentence(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

#endif
