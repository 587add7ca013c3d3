#pragma once
#include <exception>

// Thrown out of a progress step when the user cancelled the progress dialog; the command that
// started the long operation catches it.
class ProgressCancelException : public std::exception
{
public:
    const char* what() const noexcept override { return "ProgressCancelException"; }
};
