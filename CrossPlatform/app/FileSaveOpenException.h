#pragma once
#include "framework/core/platform/FileError.h"

#include <exception>

// The saved archive could not take the experiment file's place (its folder refused the new file,
// or the final rename failed); the old file is as it was. Thrown by the experiment document's save.
class FileSaveOpenException : public std::exception
{
public:
    explicit FileSaveOpenException(const FileError& error)
        : mError(error)
    {
    }

    const char* what() const noexcept override { return "FileSaveOpenException"; }
    const FileError& Error() const { return mError; }

private:
    FileError mError;
};
