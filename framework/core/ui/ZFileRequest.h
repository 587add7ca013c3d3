#pragma once
#include <QString>

class QObject;

// A choice of a file or folder put through the user asker; the id names it as ZAskRequest's does.
struct ZFileRequest
{
    QString mId;
    QString mTitle;
    // The folder to start in, or a file name proposed in it.
    QString mStart;
    // Name filters as the file choosers read them ("Experiments (*.vlm);;All files (*)").
    QString mFilter;
    // Saving: appended to a name typed without a suffix.
    QString mDefaultSuffix;
    // Saving: ask before an existing file is replaced.
    bool mConfirmOverwrite = true;
    QObject* mParent = nullptr;
};
