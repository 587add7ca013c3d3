#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

// A number unique within its namespace while the identifier is in use. The process-wide number book
// records which numbers of every namespace are in use and which were released so that undo can take them
// back. Main thread only; no lock.
class ZNumberedObjectID
{
public:
    static const QString NoNamespace;

    ZNumberedObjectID() = default;
    ZNumberedObjectID(int32_t number, const QString& nameSpace)
        : mNumber(number)
        , mNamespace(nameSpace)
    {
    }

    bool operator==(const ZNumberedObjectID& other) const
    {
        return mNumber == other.mNumber && mNamespace == other.mNamespace;
    }
    bool operator!=(const ZNumberedObjectID& other) const { return !(*this == other); }

    int32_t GetNumber() const { return mNumber; }
    const QString& GetNamespace() const { return mNamespace; }

    static ZNumberedObjectID Create(const QString& nameSpace);
    static int32_t NextNumber(const QString& nameSpace);
    static void RemoveNumber(const QString& nameSpace, int32_t number);
    // RemoveNumber for every number of the list, in one pass over the numbers in use.
    static void RemoveNumbers(const QString& nameSpace, QVector<int32_t> numbers);

    void Release(bool keep) const;
    bool IsReleased() const;
    void Reclaim() const;

    // The number book, for the factory's reset, save and load.
    static const QMap<QString, QVector<int32_t>>& InUseNumbers();
    static QVector<int32_t> ReleasedNumbers(const QString& nameSpace);
    static void ResetNumberBook();
    // Changes with every change of the book, so that lists made from it can be kept until it changes.
    static uint64_t BookVersion();
    // Gives the namespace an (empty) list of numbers in use when it has none.
    static void DeclareNamespace(const QString& nameSpace);
    // Adds a number read from a saved experiment; keeps the list ascending and without duplicates, so
    // that the next number is always above every number in use.
    static void AddLoadedNumber(const QString& nameSpace, int32_t number);

private:
    int32_t mNumber = 0;
    QString mNamespace = NoNamespace;
};
