#pragma once
#include "framework/core/platform/FileError.h"

#include <exception>

// An experiment file could not be opened or saved. mSystemErrorCode is read as mOrigin says: the
// system's errno, libzip's code, or the program's own (FileError::OwnCode, 222 for a file that no
// importer takes). Thrown by the experiment document, caught by the open and save commands.
class FileException : public std::exception
{
public:
    explicit FileException(const FileError& error)
        : mSystemErrorCode(error.mCode)
        , mOrigin(error.mOrigin)
        , mError(error)
    {
    }

    const char* what() const noexcept override { return "FileException"; }
    // The reason in words, for the message the command shows.
    QString ErrorText() const { return mError.Reason(); }
    const FileError& Error() const { return mError; }

    int mSystemErrorCode;
    FileError::Origin mOrigin;

private:
    FileError mError;
};
