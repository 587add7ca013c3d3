/*
 * Translates between codes and names by position in the list.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/CodeNameTable.h"

CodeNameTable::CodeNameTable(int firstCode, QStringList names)
    : mFirstCode(firstCode)
    , mNames(std::move(names))
{
}

QString CodeNameTable::Name(int code) const
{
    // Widened to 64 bits so the subtraction cannot overflow; with first code 1, code 3 is index 2.
    const qint64 index = qint64(code) - mFirstCode;
    return index >= 0 && index < mNames.size() ? mNames.at(int(index)) : QStringLiteral("***Bad value***");
}

// On a miss, code keeps the caller's value.
bool CodeNameTable::Code(const QString& name, int& code) const
{
    const int index = mNames.indexOf(name);
    if (index < 0)
        return false;
    code = mFirstCode + index;
    return true;
}
