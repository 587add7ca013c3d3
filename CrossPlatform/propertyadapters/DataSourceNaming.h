#pragma once
#include <QString>

namespace ZData {
class IDataSource;
}

// The one rule for the names a person types for a data source (long name, short name, symbol), used
// by every adapter that edits them, so that the same name gets the same answer wherever it is typed.
// The text is trimmed for the checks and stored as written. Main thread.
class DataSourceNaming
{
public:
    // The repository's name kinds.
    enum Kind { ShortName = 1, LongName = 2, SymbolName = 3 };
    enum class Verdict { Accepted, Unchanged, Empty, Brackets, NotIdentifier, InUse };

    static constexpr int RefusedTitleText = 12236;
    static constexpr int BracketsText = 12237;
    static constexpr int SymbolText = 12746;
    static constexpr int InUseTitleText = 11035;
    static constexpr int LongNameInUseText = 11037;
    static constexpr int ShortNameInUseText = 11038;
    static constexpr int SymbolInUseText = 11040;

    // In order: an empty long name, a long name with a square bracket, a symbol that is no identifier,
    // a name another source uses (in the current repository). A name equal to the stored one is
    // Unchanged. Without a source every name is accepted and goes nowhere.
    static Verdict Check(const ZData::IDataSource* source, Kind kind, const QString& text);
    // Tells the person why a name was refused (nothing for an accepted or an empty one).
    static void Tell(Verdict verdict, Kind kind);
    // Check, Tell, and on acceptance the source's setter with the text as written. True when the
    // name is the source's name afterwards.
    static bool Apply(ZData::IDataSource* source, Kind kind, const QString& text);
    static QString CurrentName(const ZData::IDataSource& source, Kind kind);
};
