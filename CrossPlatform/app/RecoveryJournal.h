#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

class RecoveryStore;

// The rows a recording adds between two whole recovery copies, appended to a file beside the copy, so
// that a crash while recording loses no more than the rows since the last append and no append
// compresses the experiment again. Each append holds, for each value file that grew, the bytes it
// gained at their place in the file, and the experiment's main.xml as it was then; an append a crash
// cut short is not read. A journal belongs to the copy it was begun on (that copy's size and time):
// a copy written anew leaves it behind, and a journal of another copy is never read. Folding it into
// its copy makes the copy whole again for the ordinary open. Any thread, one writer at a time.
class RecoveryJournal
{
public:
    // Bytes [mFrom, mTo) of the value file stored under the name, read from its source now.
    struct Range
    {
        QString mName;
        QString mSource;
        qint64 mFrom = 0;
        qint64 mTo = 0;
    };

    static QString PathFor(const QString& copyPath);
    static bool Exists(const QString& copyPath);
    static void Remove(const QString& copyPath);
    // When its last whole append was written; invalid without one.
    static QDateTime LastAppendTime(const QString& copyPath);

    // Appends the ranges and main.xml, beginning the journal of the copy when there is none (or one of
    // another copy). False, with a log line and the journal as it was, when a source could not give
    // its bytes or the file could not be written: the copy is then to be written whole.
    static bool Append(
        const QString& copyPath, const QVector<Range>& ranges, const QByteArray& mainXml, qint64* appended);
    // Folds the journal into the store's copy by the store's own write (the copy's other entries taken
    // as they are stored, the grown files stored whole, the journal's last main.xml), then removes it.
    // A journal of another copy or without a whole append is removed unread. False, with the copy and
    // the journal kept, when the copy could not be written. The share of the copy written goes to done.
    static bool FoldInto(RecoveryStore& store, const std::function<void(double)>& done = {});
};
