/*
 * Turns what the user types into a unit while it is typed and resolves the whole text when it is
 * accepted. Each user edit runs SlotTextEdited, which swaps an "&" keyword for a catalog unit name
 * or, failing that, a Greek letter. Enter leads to SlotEditAccepted, which sets the accepted text
 * and both type members before it emits UnitEditingComplete, so a listener can read them straight
 * from the signal.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCompleter>
#include <QUuid>

namespace {

// The "&" keywords of units: text id of the keyword, and the catalog unit it stands for.
struct UnitKeyword
{
    int mTextId;
    int mUnitCode;
};
// Searched in order, the first matching word wins. Two words may share a unit, as 20003 and 20004
// both give 2561.
constexpr UnitKeyword UnitKeywords[] = {
    { 20003, 2561 }, // degrees
    { 20004, 2561 }, { 20005, 4352 }, // ohms
};

const QChar KeywordMark(QLatin1Char('&'));

} // namespace

QCompleter* CreateUnitCompleter(QObject* parent)
{
    auto* completer = new QCompleter(ZHWResourceInfo::Instance().GetUnitNameMap().keys(), parent);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    return completer;
}

VNUnitEdit::VNUnitEdit(QWidget* parent)
    : ZLineEdit(parent)
{
    setCompleter(CreateUnitCompleter(this));
    connect(this, &ZLineEdit::EnterPressed, this, &VNUnitEdit::SlotEditAccepted);
    connect(this, &ZLineEdit::EscapePressed, this, &VNUnitEdit::SlotEditRefused);
    // textEdited fires for user edits but not for setText, so a unit filled in by SetDataSource is
    // not searched for keywords.
    connect(this, &QLineEdit::textEdited, this, &VNUnitEdit::SlotTextEdited);
}

void VNUnitEdit::SetDataSource(const QUuid& dataSourceId)
{
    // Cleared before the lookups, so the early returns below leave no unit behind.
    mUnitType = 0;
    mMeasurementType = 0;
    mAcceptedText.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = dataSourceId.isNull() || !repository ? nullptr : repository->GetDataSource(dataSourceId);
    if (!source)
        return;
    mMeasurementType = source->GetDataGroup();
    mUnitType = source->GetDefaultUnit();
    if (mUnitType == 0)
        return;
    mAcceptedText = mUnitType == UnitCodes::TextUnit ? source->GetUnitName()
                                                     : ZHWResourceInfo::Instance().GetUnitName(mUnitType);
    setText(mAcceptedText);
}

void VNUnitEdit::SlotEditAccepted()
{
    const QString shown = text();
    if (shown == mAcceptedText) {
        emit UnitEditingComplete(false);
        return;
    }
    mAcceptedText = shown;
    const QMap<QString, QPair<int, int>>& units = ZHWResourceInfo::Instance().GetUnitNameMap();
    // The lookup is case-sensitive although the completer is not: a name typed in other capitals
    // than the catalog's becomes a custom unit.
    const auto known = units.constFind(shown);
    if (shown.isEmpty()) {
        mUnitType = 0;
        mMeasurementType = 0;
    } else if (known != units.constEnd()) {
        mUnitType = known->first;
        mMeasurementType = known->second;
    } else {
        mUnitType = -1;
        mMeasurementType = CustomMeasurementType;
    }
    emit UnitEditingComplete(true);
    hide();
    // Hiding a focused widget makes Qt pass the focus on, so the parent is given it after hide.
    if (mReturnFocusToParent && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void VNUnitEdit::SlotEditRefused()
{
    emit UnitEditingComplete(false);
}

void VNUnitEdit::SlotTextEdited(const QString& text)
{
    // The replacements below edit the text again.
    if (mReplacing)
        return;
    // The nearest "&" before the cursor counts: in "5&ab" with the cursor at 4 the search starts
    // at 3 and finds 1. Cursor 0 is kept out because lastIndexOf reads -1 as the last character.
    const int cursor = cursorPosition();
    const int ampersandAt = cursor > 0 ? text.lastIndexOf(KeywordMark, cursor - 1) : -1;
    if (ampersandAt < 0)
        return;
    mReplacing = true;
    // One "&" makes one replacement.
    if (!ReplaceUnitKeyword(text, ampersandAt))
        ReplaceGreekLetter(text, ampersandAt);
    mReplacing = false;
}

bool VNUnitEdit::ReplaceUnitKeyword(const QString& text, int ampersandAt)
{
    // Runs to the end of the text, past the cursor too; what follows the keyword stays.
    const QStringRef typed = text.midRef(ampersandAt + 1);
    for (const UnitKeyword& keyword : UnitKeywords) {
        if (!ZResourceManager::HasString(keyword.mTextId))
            continue;
        const QString word = ZResourceManager::GetString(keyword.mTextId);
        if (word.isEmpty() || !typed.startsWith(word))
            continue;
        const QString unit = ZHWResourceInfo::Instance().GetUnitName(keyword.mUnitCode);
        if (unit.isEmpty())
            continue;
        Replace(ampersandAt, word.size(), unit);
        return true;
    }
    return false;
}

bool VNUnitEdit::ReplaceGreekLetter(const QString& text, int ampersandAt)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    if (!manager)
        return false;
    const ZCalcFunctionTable& letters = manager->GetFunctionTokens();
    for (int index = 0; index < letters.GetGreekLetterCount(); ++index) {
        QString name;
        QString small;
        QString capital;
        if (!letters.GetGreekLetterAt(index, name, small, capital) || name.isEmpty())
            continue;
        // A keyword spelt exactly like the table's name gives the small letter, other capitals the
        // capital one: for a name "alpha", "&alpha" gives small and "&Alpha" capital. A half-typed
        // name is shorter and does not match yet.
        const QStringRef typed = text.midRef(ampersandAt + 1, name.size());
        if (typed.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        Replace(ampersandAt, name.size(), typed == name ? small : capital);
        return true;
    }
    return false;
}

void VNUnitEdit::Replace(int ampersandAt, int keywordLength, const QString& replacement)
{
    // The extra character is the "&" itself: a keyword of 3 at position 1 selects 4 characters.
    // Inserting over the selection keeps the undo history, which setText would clear.
    setSelection(ampersandAt, keywordLength + 1);
    insert(replacement);
}
