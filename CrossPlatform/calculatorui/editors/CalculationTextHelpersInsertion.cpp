// Calculation text helpers: inserting references, templates and model ranges, and writing references.
#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// Blue, for the name part of an inserted measurement reference; its brackets stay in the
// surrounding format.
const QColor InsertedReferenceColor(0, 0, 255);
constexpr int CustomUnitFamily = 0x80;

// The caret's place in a call: between empty parentheses, in the first empty argument (past a
// right-to-left mark), or -1 when every argument is filled.
int TemplateCaretTarget(const QString& text)
{
    // InsertFunctionTemplate passes only texts that end in ")", so this is the index of the
    // closing parenthesis, and a caret placed here stands just before it.
    const int last = text.size() - 1;
    // The last "(" is taken, so in a nested call the innermost call that opens last gets the
    // caret.
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return -1;
    if (open + 1 == last)
        return last;
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    const QChar mark = ZResourceManager::RightToLeftMark;
    int slot = open + 1;
    for (;;) {
        const int next = separator.isEmpty() ? -1 : text.indexOf(separator, slot);
        if (next < 0 || next > last)
            break;
        // A separator right at the start of a slot means an empty argument. With "," as separator,
        // "f(1,)" has its slots at 2 and 4: the first ends at the separator at 3 and is filled,
        // the second equals the closing parenthesis and is returned after the loop.
        if (slot == next)
            return slot;
        // A slot that holds just the mark counts as empty too. The caret goes behind the mark, so
        // that typed text lands between it and the next separator or parenthesis.
        if (text.at(slot) == mark) {
            if (slot + 1 == next)
                return slot + 1;
            if (slot + 1 == last)
                return last;
        }
        slot = next + separator.size();
    }
    if (slot == last)
        return slot;
    if (slot < last && text.at(slot) == mark)
        return slot + 1;
    return -1;
}

} // namespace

bool InsertMeasurementReference(
    const QString& name, bool withRun, QTextCursor& cursor, int replaceStart, int replaceEnd)
{
    // A negative start leaves the cursor as it came, and any selection it has is replaced.
    // Otherwise start and end count from the beginning of the cursor's block, not of the document.
    if (replaceStart >= 0) {
        const QTextBlock block = cursor.block();
        // A block's length includes its end-of-paragraph character, which must stay out of the
        // range, or the insertion would join two lines. With 5 characters of text, a range of 3 to
        // 9 becomes 3 to 5, and an end before the start gives an empty range at the start.
        const int length = block.length() - 1;
        const int from = std::min(replaceStart, length);
        const int to = std::min(std::max(from, replaceEnd), length);
        cursor.setPosition(block.position() + from);
        cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
    }
    QString reference = name;
    if (withRun) {
        ZCalcManager* manager = ZCalcManager::Instance();
        reference += QLatin1String(", ") + (manager ? manager->GetDisplayText(1) : QString());
    }
    // Plain text in its own format: a name read as markup would swallow "<", turn "&lt;" into "<" and
    // load the pictures it names.
    const QTextCharFormat around;
    QTextCharFormat coloured;
    coloured.setForeground(InsertedReferenceColor);
    // The edit block makes the three insertions a single undo step. The first one also removes the
    // selected text.
    cursor.beginEditBlock();
    cursor.insertText(QStringLiteral("["), around);
    cursor.insertText(reference, coloured);
    // The closing bracket goes back to the plain format, so that text typed after the reference
    // does not turn blue.
    cursor.insertText(QStringLiteral("]"), around);
    cursor.endEditBlock();
    return true;
}

// The result tells whether the caret was moved into an argument, not whether text was inserted: a
// template with its arguments filled goes in and still gives false.
bool InsertFunctionTemplate(const QString& text, QTextCursor& cursor)
{
    if (text.isEmpty())
        return false;
    cursor.insertText(text);
    // Taken from the end of the insertion, because a replaced selection may have started before
    // the old cursor position.
    const int insertedAt = cursor.position() - text.size();
    // An operator or a bare name has no argument to fill, so the caret stays behind it.
    if (text.size() == 1 || !text.endsWith(QLatin1Char(')')))
        return false;
    const int target = TemplateCaretTarget(text);
    if (target < 0)
        return false;
    cursor.setPosition(insertedAt + target);
    return true;
}

bool InsertModelRangeText(QTextEdit* editor, const QString& text)
{
    if (!editor)
        return false;
    // The editor hands out a copy of its cursor, so a change of place shows only after the copy is
    // set back. The result says no more than that there was an editor.
    QTextCursor cursor = editor->textCursor();
    if (InsertModelRangeAt(*editor->document(), cursor, text))
        editor->setTextCursor(cursor);
    return true;
}

// Appends "[name (unit), data set]" to the text already in out, leaving out the parts that do not
// apply. Each refusal comes before the first append, so out is unchanged when the result is false.
bool FormatReference(const ZDataToken& token, QString& out)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (token.GetEUID().isNull() || !repository)
        return false;
    ZData::IDataSource* source = repository->GetDataSource(token.GetEUID());
    if (!source)
        return false;
    const int32_t type = source->GetSourceType();
    const bool measurement
        = type >= SourceTypeCodes::SensorMeasurement && type <= SourceTypeCodes::DataParameterLast;
    // Outside the measurement range just these two source types can be referenced, and they never
    // get a data set part.
    if (!measurement && type != SourceTypeCodes::ExperimentalConstant
        && type != SourceTypeCodes::ImmediateCalculation)
        return false;
    out += QLatin1Char('[') + source->GetDisplayLongName();
    // A unit of -1 means that the token carries none, and the parentheses are left out.
    const int32_t unit = token.GetUnitType();
    if (unit != -1) {
        // A unit of the user's own has no catalog name: its text is the source's. A unit without a name
        // (none, unitless) would leave empty parentheses that no reference reads.
        const QString unitName = ((unit >> 8) & 0xFF) == CustomUnitFamily
            ? source->GetUnitName()
            : ZHWResourceInfo::Instance().GetUnitName(unit);
        if (!unitName.isEmpty())
            out += QLatin1String(" (") + unitName + QLatin1Char(')');
    }
    if (measurement) {
        auto* dataMeasurement = dynamic_cast<ZData::IDataMeasurement*>(source);
        ZDataSet* dataSet = dataMeasurement ? dataMeasurement->GetDataSet(token.GetDataSetID()) : nullptr;
        if (dataSet && !dataSet->GetName().isEmpty())
            out += QLatin1String(", ") + dataSet->GetName();
    }
    out += QLatin1Char(']');
    return true;
}

// Builds the encoded form of a reference: 0x1A and the source's id, then either 0x1C and a unit
// name or 0x1B and a unit number. FindUnknownReference passes over bracketed texts that contain
// 0x1A, so this lead character must stay the same in both places.
QString MakeReferenceKey(ZData::IDataSource* source)
{
    if (!source)
        return QString();
    QString key = QChar(0x1A) + source->GetEUID().toString();
    const int32_t unit = source->GetDefaultUnit();
    // The number 0x8000 alone would not tell one user-defined unit from another, so the name is
    // written in its place.
    if (unit == 0x8000)
        key += QChar(0x1C) + source->GetUnitName();
    else
        key += QChar(0x1B) + QString::number(unit);
    return key;
}
