#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QString>

class ZTableSection;

namespace ZData {
class IDataBundle;
class IDataSource;
}

// The steps the table's undo commands share: a column's bundle input looked up afresh at each step,
// binding and clearing it, selecting the column's header cell, and naming and labelling a new data
// source. Every step of a column that has no input does nothing. GUI thread.
namespace VNTableCommandSteps {
// The bundle and input that the section's column shows; null and -1 without one.
ZData::IDataBundle* BundleOf(const ZTableSection* section, int column);
int InputOf(const ZTableSection* section, int column);
ZDataToken TokenOf(const ZTableSection* section, int column);
void Bind(const ZTableSection* section, int column, const ZDataToken& token);
void Clear(const ZTableSection* section, int column);
void SelectHeaderCell(ZTableSection* header, int column);
// A unique name from the base name; number receives its number when asked.
QString UniqueName(const QString& base, int* number = nullptr);
// The repository's source of the token's EUID; null without repository or source.
ZData::IDataSource* FindSource(const QUuid& euid);
// Gives a new source the default unit text.
void SetDefaultUnitText(ZData::IDataSource* source);
// Deletes the source keeping it for undo, and brings it back; false when the repository lacks it.
bool DeleteForUndo(const QUuid& euid);
bool Undelete(const QUuid& euid);
} // namespace VNTableCommandSteps
