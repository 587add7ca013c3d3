#pragma once

#include <QStringList>

// The fixed names of consecutive codes, from the first code on, as saved files and log lines carry
// them. Only read once made; any thread.
class CodeNameTable
{
public:
    CodeNameTable(int firstCode, QStringList names);

    // "***Bad value***" for a code outside the table.
    QString Name(int code) const;
    // The code of an exact name; false for any other text.
    bool Code(const QString& name, int& code) const;

private:
    int mFirstCode;
    QStringList mNames;
};
