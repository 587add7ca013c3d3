/*
 * Judges, reports and sets one of a data source's three names. Check only returns a verdict, Tell
 * turns a refusal into a message for the user, and Apply runs Check and writes the name only when
 * it is accepted. Tests that need just the text come before those that need the source, so Check
 * can also be asked with a null source.
 */
#include "CrossPlatform/propertyadapters/DataSourceNaming.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/format/TextHelpers.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QtDebug>

QString DataSourceNaming::CurrentName(const ZData::IDataSource& source, Kind kind)
{
    switch (kind) {
    case ShortName:
        return source.GetShortName();
    case SymbolName:
        return source.GetSymbolName();
    case LongName:
        break;
    }
    return source.GetLongName();
}

// The first test that applies decides. A long name "a[b" gives Brackets even if the source already
// bears it, because Unchanged is tested later. A short name skips the tests of the text itself.
DataSourceNaming::Verdict DataSourceNaming::Check(
    const ZData::IDataSource* source, Kind kind, const QString& text)
{
    const QString trimmed = text.trimmed();
    // A long name of blanks alone counts as empty.
    if (kind == LongName && trimmed.isEmpty())
        return Verdict::Empty;
    if (kind == LongName && (trimmed.contains(QLatin1Char('[')) || trimmed.contains(QLatin1Char(']'))))
        return Verdict::Brackets;
    if (kind == SymbolName && HasNonIdentifierChars(trimmed, true))
        return Verdict::NotIdentifier;
    if (!source)
        return Verdict::Accepted;
    // Tested before the repository is asked, so keeping the present name never ends as InUse.
    if (text == CurrentName(*source, kind))
        return Verdict::Unchanged;
    ZDataRepository* repository = ZDataRepository::Instance();
    // With no repository the name is accepted without a test for use elsewhere.
    if (repository && repository->IsNameInUseByOther(trimmed, kind, source->GetEUID()))
        return Verdict::InUse;
    return Verdict::Accepted;
}

void DataSourceNaming::Tell(Verdict verdict, Kind kind)
{
    ZAskRequest request;
    request.mButtons = ZAskButton::Ok;
    switch (verdict) {
    case Verdict::Brackets:
        request.mId = QStringLiteral("NameHasBrackets");
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(RefusedTitleText);
        request.mText = ZResourceManager::GetString(BracketsText).arg(QStringLiteral("[]"));
        break;
    case Verdict::NotIdentifier:
        request.mId = QStringLiteral("SymbolNotIdentifier");
        request.mKind = ZAskKind::Warning;
        request.mTitle = ZResourceManager::GetString(RefusedTitleText);
        request.mText = ZResourceManager::GetString(SymbolText);
        break;
    case Verdict::InUse:
        request.mId = QStringLiteral("NameInUse");
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(InUseTitleText);
        // Only this refusal can arise for each kind and so needs a text per kind; Check gives
        // Brackets for long names alone and NotIdentifier for symbols alone.
        request.mText = ZResourceManager::GetString(kind == ShortName
                ? ShortNameInUseText
                : (kind == SymbolName ? SymbolInUseText : LongNameInUseText));
        break;
    case Verdict::Accepted:
    case Verdict::Unchanged:
    // An empty long name is refused without a message; the caller learns of it only from the false
    // that Apply returns.
    case Verdict::Empty:
        return;
    }
    qDebug().noquote() << "DataSourceNaming: refused a name," << request.mId;
    IUserAsker::Instance().Ask(request);
}

// True means that the source bears the name, whether just written or already there; in the second
// case no setter is called.
bool DataSourceNaming::Apply(ZData::IDataSource* source, Kind kind, const QString& text)
{
    const Verdict verdict = Check(source, kind, text);
    if (verdict == Verdict::Unchanged)
        return true;
    if (verdict != Verdict::Accepted) {
        Tell(verdict, kind);
        return false;
    }
    // The text tests can accept a name for a null source, so the pointer still has to be checked
    // before writing.
    if (!source)
        return false;
    switch (kind) {
    case ShortName:
        source->SetShortName(text);
        break;
    case SymbolName:
        source->SetSymbolName(text);
        break;
    case LongName:
        source->SetLongName(text);
        break;
    }
    return true;
}
