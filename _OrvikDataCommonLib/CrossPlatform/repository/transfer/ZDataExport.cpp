#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ExportTable.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/platform/ProgressCancelException.h"

#include <QDebug>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {
// Run numbers from here up (as unsigned) are the data model's own, never a recorded run.
constexpr uint32_t FirstReservedRunNumber = 0xFFFFFFFCu;
constexpr int32_t RunDataGroup = 1;
constexpr int ExportRowStep = 10000;
// The label flag that qualifies a name with its channel's.
constexpr int32_t ChannelNameFlag = 1;
constexpr int MaxRowSteps = 100;
// Readers take a field that begins with a double quote for a quoted one and run it on over tabs and
// lines to the next quote. Tab text quotes nothing, so such a cell begins with the typographic quote.
constexpr char16_t LeadingQuoteStandIn = u'\u201C';

// The same format with its exponent in the plain form that other programs read as a number
// ("1.23E+8"), in place of the display form ("1.23×10⁸"); digits and decimal separator stay.
ZNumberFormatter PlainExponentFormat(ZNumberFormatter format)
{
    format.SetSuperscriptExponent(false);
    format.SetExponentStyle(0);
    return format;
}

// Gives a cell that a column's format wrote its exponent in the plain form. A cell counts as a number
// only when its text is what the format makes of its value, so texts stay as they are.
class PlainExponentCells
{
public:
    explicit PlainExponentCells(const ZNumberFormatter& shown)
        : mShown(shown)
        , mPlain(PlainExponentFormat(shown))
        , mNeeded(mPlain.DiffersFrom(shown))
    {
    }
    void Rewrite(QString& text, double value)
    {
        if (!mNeeded || text.isEmpty())
            return;
        mPlain.FormatValueInto(value, mPlainText);
        if (mPlainText == text)
            return;
        mShown.FormatValueInto(value, mShownText);
        if (mShownText == text)
            text = mPlainText;
    }

private:
    ZNumberFormatter mShown;
    ZNumberFormatter mPlain;
    bool mNeeded;
    QString mPlainText;
    QString mShownText;
};

// Gives a number cell as the shortest text that reads back to the very double it holds, so that data
// exported and read again are the data recorded, whatever the column shows. A cell counts as a number
// only when its text is what the column's format makes of its value, so texts and dates stay as shown.
class ShortestNumberCells
{
public:
    explicit ShortestNumberCells(const ZNumberFormatter& written)
        : mWritten(written)
        , mDecimalPoint(ZNumberFormatter::GetDecimalSeparator())
        , mMinus(ZNumberFormatter::GetMinusText())
        , mExponent(ZNumberFormatter::GetExponentMarkerE())
    {
        if (mDecimalPoint.isEmpty())
            mDecimalPoint = QStringLiteral(".");
        if (mMinus.isEmpty())
            mMinus = QStringLiteral("-");
        if (mExponent.isEmpty())
            mExponent = QStringLiteral("E");
        mSingleCharacters = mDecimalPoint.size() == 1 && mMinus.size() == 1 && mExponent.size() == 1;
    }
    // True and the shortest text in out when the cell is the column's number for the value.
    bool Rewrite(QStringView text, const ZDataValue& value, QString& out)
    {
        if (!IsExact(value))
            return false;
        mWritten.FormatValueInto(value.GetValue(), mShown);
        if (QStringView(mShown) != text)
            return false;
        out.resize(0);
        AppendShortest(value.GetValue(), out);
        return true;
    }
    // The values that are written as their shortest text.
    static bool IsExact(const ZDataValue& value)
    {
        return value.IsUsable() && std::isfinite(value.GetValue());
    }
    // The shortest text of the value appended where it goes, without a string of its own.
    void AppendShortest(double value, QString& line) const
    {
        char digits[40];
        const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        if (!mSingleCharacters) {
            for (const char* at = digits; at < end; ++at)
                line += *at == '.' ? mDecimalPoint
                    : *at == '-'   ? mMinus
                    : *at == 'e'   ? mExponent
                                   : QString(QLatin1Char(*at));
            return;
        }
        const int start = line.size();
        line.resize(start + int(end - digits));
        QChar* out = line.data() + start;
        const QChar point = mDecimalPoint.at(0);
        const QChar minus = mMinus.at(0);
        const QChar exponent = mExponent.at(0);
        for (const char* at = digits; at < end; ++at, ++out)
            *out = *at == '.' ? point : *at == '-' ? minus : *at == 'e' ? exponent : QChar(QLatin1Char(*at));
    }

private:
    ZNumberFormatter mWritten;
    QString mDecimalPoint;
    QString mMinus;
    QString mExponent;
    bool mSingleCharacters = true;
    QString mShown;
};
} // namespace

ZDataExport::ZDataExport() = default;

ZDataExport::ZDataExport(bool restrictToSelection, bool useDisplayNames)
    : RestrictToSelection(restrictToSelection)
    , UseDisplayNames(useDisplayNames)
{
}

ZDataExport::~ZDataExport() = default;

QString ZDataExport::GetFieldSeparator(int format)
{
    switch (format) {
    case TabText:
        return QStringLiteral("\t");
    case CommaText:
    case Gpx:
        return ZLocaleSettings::GetDecimalPoint() == QLatin1String(",") ? QStringLiteral(";")
                                                                        : QStringLiteral(",");
    default:
        return QString();
    }
}

int ZDataExport::FormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return CommaText;
    if (suffix == QLatin1String("gpx"))
        return Gpx;
    if (suffix == QLatin1String("kml"))
        return Kml;
    return TabText;
}

QString ZDataExport::EncodeField(const QString& text, int format, const QString& separator, bool header)
{
    if (format != CommaText) {
        if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\r'))
            && !text.contains(QLatin1Char('\n')) && !text.startsWith(QLatin1Char('"')))
            return text;
        QString plain = text;
        for (QChar& c : plain) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        }
        if (plain.startsWith(QLatin1Char('"')))
            plain[0] = QChar(LeadingQuoteStandIn);
        return plain;
    }
    bool quote = header || (separator.size() > 1 && text.contains(separator));
    const QChar separatorChar = separator.size() == 1 ? separator.at(0) : QChar(u'"');
    for (const QChar c : text) {
        if (quote)
            break;
        quote
            = c == separatorChar || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void ZDataExport::AppendField(
    QString& line, const char16_t* text, int size, int format, const QString& separator)
{
    const QChar* chars = reinterpret_cast<const QChar*>(text);
    const bool comma = format == CommaText;
    // Most cells are numbers that need no quoting: they go in as they are, without a string of their own.
    // The test runs over the whole cell without stopping early, which the compiler can do in steps of
    // several characters.
    bool plain = !comma || separator.size() == 1;
    if (plain && comma) {
        // A quote (0x22) and the line ends lie below every character allowed but the blank and '!'.
        const char16_t separatorChar = separator.at(0).unicode();
        for (int i = 0; i < size; ++i) {
            const char16_t c = text[i];
            plain &= (c > u'"' || c == u' ' || c == u'!') && c != separatorChar;
        }
    } else if (plain) {
        plain = size == 0 || text[0] != u'"';
        for (int i = 0; i < size; ++i) {
            const char16_t c = text[i];
            plain &= c != u'\t' && c != u'\r' && c != u'\n';
        }
    }
    if (plain)
        line.append(chars, size);
    else
        line += EncodeField(QString(chars, size), format, separator, false);
}

ZDataExport::RowStepPlan ZDataExport::PlanRowSteps(uint32_t longest)
{
    RowStepPlan plan;
    uint32_t quotient = longest / ExportRowStep;
    if (quotient > MaxRowSteps) {
        quotient = MaxRowSteps;
        plan.mStep = longest / MaxRowSteps;
    } else if (longest < ExportRowStep) {
        plan.mStep = std::max(longest / 2, 1u);
        quotient = longest / plan.mStep;
    }
    plan.mSteps = int(plan.mStep * quotient == longest ? quotient + 1 : quotient + 2);
    return plan;
}

bool ZDataExport::Notify(int level, int action, int value)
{
    ZData::ZExportProgressEventArgs args;
    args.Level = level;
    args.Action = action;
    args.Value = value;
    ExportProgress.Raise(args);
    return !args.Cancel;
}

void ZDataExport::OnBundleProgress(ZData::IDataBundle&, ZData::ZProgressEventArgs& args)
{
    if (ExportProgress.HandlerCount() == 0)
        return;
    if (!Notify(1, args.mStep, args.mValue) || !Answer()) {
        Cancelled = true;
        throw ProgressCancelException();
    }
}

bool ZDataExport::Answer()
{
    if (!KeepAnswering)
        return true;
    if (mSinceAnswer.isValid() && mSinceAnswer.elapsed() < AnswerIntervalMs)
        return true;
    mSinceAnswer.start();
    return KeepAnswering();
}

bool ZDataExport::IsWanted(const ZDataToken& token) const
{
    return !RestrictToSelection || mSelection.contains(token);
}

QString ZDataExport::ColumnLabel(ZData::IDataSource& source, const QString& unit) const
{
    const bool withChannel = UseDisplayNames && source.GetShowChannelIDName();
    // A source named by its short name or its symbol (a track's quantities) heads its column so, as
    // the table and the menus name it.
    const int32_t convention = source.GetNamingConvention();
    const QString name = convention == ZData::NamingConventionID::ShortName
            || convention == ZData::NamingConventionID::SymbolName
        ? source.GetDisplayLabel(convention, withChannel ? ChannelNameFlag : 0)
        : withChannel ? source.GetDisplayLongName()
                      : source.GetLongName();
    return unit.isEmpty() ? name : BuildMeasurementLabel(name, unit, false, false);
}

bool ZDataExport::Export(
    const Sink& write, const QList<ZDataToken>& selection, int format, int alignment, uint32_t rowLimit)
{
    if (!selection.isEmpty())
        RestrictToSelection = true;
    mSelection = selection;
    mRowLimit = rowLimit;
    if (format == Gpx || format == Kml)
        return WriteGpsDocument(write, format, alignment, rowLimit);
    return alignment == PerDataSetLayout ? WriteDataSetText(write, format, rowLimit)
                                         : WriteBundleText(write, format, alignment, rowLimit);
}

bool ZDataExport::WriteBundleText(const Sink& write, int format, int alignment, uint32_t rowLimit)
{
    const QString separator = GetFieldSeparator(format);
    QList<QUuid> ids;
    if (IdentifyAllDataMeasurements(ids) == 0)
        return false;
    SplitMeasurements(ids, mRunMeasurements, mOtherMeasurements);
    mStoppedWhileBuilding = false;
    mSinceAnswer.invalidate();
    QList<ZData::IDataBundlenD*> bundles = BuildExportBundles(alignment);
    struct Releaser
    {
        ZDataExport* mExport;
        QList<ZData::IDataBundlenD*>& mBundles;
        ~Releaser() { mExport->ReleaseBundles(mBundles); }
    } releaser { this, bundles };
    if (bundles.isEmpty() || mStoppedWhileBuilding)
        return false;

    uint32_t longest = 0;
    int64_t total = 0;
    for (ZData::IDataBundlenD* bundle : qAsConst(bundles)) {
        uint32_t bundleLongest = 0;
        int sum = 0;
        bundle->GetRowCounts(rowLimit, bundleLongest, sum);
        longest = std::max(longest, bundleLongest);
        total += sum;
    }
    const bool progress = total >= ExportRowStep && ExportProgress.HandlerCount() > 0;
    const RowStepPlan plan = PlanRowSteps(longest);
    Cancelled = false;
    const int stages = int(bundles.size()) + 1;
    if (progress && (!Notify(0, 0, stages) || !Notify(0, 1, stages) || !Answer()))
        return false;

    for (ZData::IDataBundlenD* bundle : qAsConst(bundles)) {
        if (!progress) {
            bundle->FillRows(rowLimit, false);
            continue;
        }
        const ZTwoArgDelegate handler(this, &ZDataExport::OnBundleProgress);
        bundle->Progress.AddHandler(handler);
        bundle->FillRows(rowLimit, true);
        bundle->Progress.RemoveHandler(handler);
        if (Cancelled || !Notify(0, 2, 1))
            return false;
    }

    // Header line: each bundle's columns, then its run's values.
    int largest = 0;
    const bool rightToLeft = ZLocaleSettings::IsRightToLeft();
    for (int b = 0; b < bundles.size(); ++b) {
        ZData::IDataBundlenD* bundle = bundles.at(b);
        const int columns = bundle->GetNumberOfInputs();
        const QVector<RunValueColumn> values = mRunValues.value(bundle);
        for (int c = 0; c < columns; ++c) {
            ZDataSet* dataSet = bundle->GetColumnDataSet(c);
            ZData::IDataSource* source = bundle->GetColumnSource(c);
            if (dataSet && source) {
                const QString label = ColumnLabel(*source, source->GetUnitName());
                const QString text = rightToLeft ? QStringLiteral("%2 %1").arg(label, dataSet->GetName())
                                                 : QStringLiteral("%1 %2").arg(label, dataSet->GetName());
                write(EncodeField(text, format, separator, true));
            }
            largest = std::max(largest, bundle->GetColumnRowCount(c));
            if (c + 1 < columns || !values.isEmpty())
                write(separator);
        }
        for (int v = 0; v < values.size(); ++v) {
            write(EncodeField(values.at(v).mHeader, format, separator, true));
            if (v + 1 < values.size())
                write(separator);
        }
        // A run's values head its rows: there is a first row for them.
        if (!values.isEmpty())
            largest = std::max(largest, 1);
        write(b + 1 < bundles.size() ? separator : QStringLiteral("\n"));
    }
    const uint32_t rows = std::min(uint32_t(largest), rowLimit);

    if (progress && (!Notify(2, 0, plan.mSteps) || !Notify(2, 1, plan.mSteps)))
        return false;
    // The bundles are this export's own: their columns format for it.
    for (ZData::IDataBundlenD* bundle : qAsConst(bundles)) {
        for (int c = 0; c < bundle->GetNumberOfInputs(); ++c)
            bundle->SetColumnFormatter(c, PlainExponentFormat(bundle->GetColumnFormatter(c)));
    }
    // Cells are read a block of rows at a time into one buffer per column, and the block's rows go out
    // in one piece. A column whose texts are its formatted values is read as values alone: each exact
    // one is its shortest text, so that a cell costs no formatting and no text read.
    const int bundleCount = int(bundles.size());
    QVector<std::vector<ZPackedTexts>> blocks(bundleCount);
    QVector<std::vector<QVector<ZDataValue>>> values(bundleCount);
    QVector<std::vector<ShortestNumberCells>> numbers(bundleCount);
    QVector<std::vector<char>> formatted(bundleCount);
    QVector<std::vector<char>> blockRead(bundleCount);
    for (int b = 0; b < bundleCount; ++b) {
        ZData::IDataBundlenD* bundle = bundles.at(b);
        for (int c = 0; c < bundle->GetNumberOfInputs(); ++c) {
            numbers[b].emplace_back(bundle->GetColumnFormatter(c));
            formatted[b].push_back(bundle->CellTextsAreFormattedValues(c));
        }
        blocks[b].resize(numbers[b].size());
        values[b].resize(numbers[b].size());
        blockRead[b].resize(numbers[b].size());
    }
    // A run's summary (one value over its whole run) heads its run: the first row holds it, the rows
    // after it nothing, whichever time the summary was computed at.
    struct SummaryCell
    {
        bool mSummary = false;
        QString mText;
    };
    // A run's values, written in its first row as its summaries are.
    QVector<QStringList> runValues(bundleCount);
    for (int b = 0; b < bundleCount; ++b) {
        for (const RunValueColumn& column : mRunValues.value(bundles.at(b))) {
            QString cell;
            if (column.mNumber)
                ShortestNumberCells(column.mParameter->GetNumberFormatter())
                    .AppendShortest(column.mValue, cell);
            else
                AppendField(cell, reinterpret_cast<const char16_t*>(column.mText.utf16()),
                    column.mText.size(), format, separator);
            runValues[b] << cell;
        }
    }
    QVector<std::vector<SummaryCell>> summaries(bundleCount);
    for (int b = 0; b < bundleCount; ++b) {
        ZData::IDataBundlenD* bundle = bundles.at(b);
        for (int c = 0; c < bundle->GetNumberOfInputs(); ++c) {
            SummaryCell cell;
            auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(bundle->GetColumnSource(c));
            ZDataSet* dataSet = bundle->GetColumnDataSet(c);
            ZDataValue value;
            cell.mSummary = measurement && dataSet && measurement->IsOneValuePerRun();
            if (cell.mSummary && dataSet->GetValue(0, value) == ZData::NoError
                && ShortestNumberCells::IsExact(value))
                numbers[b][size_t(c)].AppendShortest(value.GetValue(), cell.mText);
            summaries[b].push_back(cell);
        }
    }
    QString line;
    QString number;
    ZDataValue single;
    ZTextValue singleText;
    const QChar separatorChar = separator.size() == 1 ? separator.at(0) : QChar();
    const auto appendSeparator = [&separator, separatorChar](QString& to) {
        if (separator.size() == 1)
            to += separatorChar;
        else
            to += separator;
    };
    for (uint32_t first = 0; first < rows; first += ExportRowStep) {
        line.resize(0);
        const int count = int(std::min<uint32_t>(ExportRowStep, rows - first));
        for (int b = 0; b < bundleCount; ++b) {
            ZData::IDataBundlenD* bundle = bundles.at(b);
            for (size_t c = 0; c < blocks[b].size(); ++c) {
                blocks[b][c].Clear();
                values[b][c].resize(0);
                if (summaries[b][c].mSummary)
                    continue;
                blockRead[b][c] = bundle->GetCellValues(int(c), int(first), count, values[b][c]) == 0;
                if (!blockRead[b][c])
                    values[b][c].resize(0);
                if (!formatted[b][c])
                    bundle->GetCellTexts(int(c), int(first), count, blocks[b][c]);
            }
        }
        for (int offset = 0; offset < count; ++offset) {
            const uint32_t row = first + uint32_t(offset);
            for (int b = 0; b < bundleCount; ++b) {
                ZData::IDataBundlenD* bundle = bundles.at(b);
                const int columns = int(blocks[b].size());
                for (int c = 0; c < columns; ++c) {
                    const QVector<ZDataValue>& read = values[b][size_t(c)];
                    ShortestNumberCells& cellNumbers = numbers[b][size_t(c)];
                    const SummaryCell& summary = summaries[b][size_t(c)];
                    if (summary.mSummary) {
                        if (row == 0)
                            line += summary.mText;
                    } else if (formatted[b][size_t(c)]) {
                        // The block read gives the usable values of the rows it has; a column that
                        // reads no blocks, and any other value, is read row by row.
                        const ZDataValue* value = nullptr;
                        if (offset < read.size() && read.at(offset).IsUsable())
                            value = &read.at(offset);
                        else if (!(blockRead[b][size_t(c)] && offset >= read.size())
                            && bundle->GetCellValue(c, int(row), single) == 0)
                            value = &single;
                        if (value && ShortestNumberCells::IsExact(*value)) {
                            cellNumbers.AppendShortest(value->GetValue(), line);
                        } else if (value && !value->IsUnset()) {
                            // Not a usable number: the cell as the column shows it.
                            singleText = ZTextValue();
                            if (bundle->GetCellText(c, int(row), singleText) == 0) {
                                const QString& text = singleText.GetText();
                                AppendField(line, reinterpret_cast<const char16_t*>(text.utf16()),
                                    text.size(), format, separator);
                            }
                        }
                    } else {
                        const ZPackedTexts& cells = blocks[b][size_t(c)];
                        if (offset < cells.Count() && cells.Size(offset) > 0) {
                            const QStringView text(cells.Data(offset), cells.Size(offset));
                            // The block read gives the usable values; any other is read on its own.
                            const ZDataValue* value = offset < read.size() && read.at(offset).IsUsable()
                                ? &read.at(offset)
                                : (bundle->GetCellValue(c, int(row), single) == 0 ? &single : nullptr);
                            if (value && cellNumbers.Rewrite(text, *value, number))
                                line += number;
                            else
                                AppendField(line, cells.Data(offset), cells.Size(offset), format, separator);
                        }
                    }
                    if (c + 1 < columns || !runValues[b].isEmpty())
                        appendSeparator(line);
                }
                const QStringList& values = runValues[b];
                for (int v = 0; v < values.size(); ++v) {
                    if (row == 0)
                        line += values.at(v);
                    if (v + 1 < values.size())
                        appendSeparator(line);
                }
                if (b + 1 < bundleCount)
                    appendSeparator(line);
                else
                    line += QLatin1Char('\n');
            }
            // A cancelled loop must not pass for a finished export: the file would be committed half
            // written.
            if (progress && row % plan.mStep == 0 && !Notify(2, 2, 1))
                return false;
        }
        write(line);
        // Between blocks of rows the window answers: a step of the progress is a hundredth of the run.
        if (progress && !Answer())
            return false;
    }
    if (!progress)
        return true;
    return Notify(2, 3, 0) && Notify(0, 3, 0);
}

bool ZDataExport::WriteDataSetText(const Sink& write, int format, uint32_t rowLimit)
{
    const QString separator = GetFieldSeparator(format);
    QList<QUuid> ids;
    if (IdentifyAllDataMeasurements(ids) == 0)
        return false;
    SplitMeasurements(ids, mRunMeasurements, mOtherMeasurements);
    struct Column
    {
        ZData::IDataInfo* mDataSet;
        ZData::IDataMeasurement* mMeasurement;
        ZData::IDataRead* mRead;
    };
    QList<Column> columns;
    const auto add = [&](ZData::IDataMeasurement* measurement, ZData::IDataInfo* dataSet) {
        // The data model's own runs (the time measurements' preview among them) hold nothing the
        // user recorded.
        if (dataSet && dataSet->GetDataGroup() == RunDataGroup
            && dataSet->GetDataGroupNumber() >= FirstReservedRunNumber)
            return;
        ZData::IDataRead* read = dataSet ? measurement->GetDataRead(dataSet->GetID()) : nullptr;
        if (read && IsWanted(dataSet->GetToken()))
            columns.append({ dataSet, measurement, read });
    };
    for (ZData::IDataMeasurement* measurement : qAsConst(mOtherMeasurements)) {
        QList<QUuid> setIds;
        measurement->GetDataSetIds(setIds, 1);
        for (const QUuid& id : qAsConst(setIds))
            add(measurement, measurement->GetDataSet(id));
    }
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    const QVector<uint32_t> runNumbers = parameters ? parameters->GetRunNumbers() : QVector<uint32_t>();
    for (uint32_t run : runNumbers) {
        for (ZData::IDataMeasurement* measurement : qAsConst(mRunMeasurements))
            add(measurement, measurement->FindDataSet(RunDataGroup, int32_t(run)));
        // A run's parameters: one value each, in the run's first row.
        for (const auto& [parameter, record] : WantedRunRecords(run))
            add(parameter, record);
    }
    const auto groups = GroupOtherDataSets(mRunMeasurements);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        for (ZData::IDataMeasurement* measurement : it.value())
            add(measurement, measurement->GetDataSet(it.key()));
    }

    QStringList names;
    QStringList labels;
    uint32_t longest = 0;
    for (const Column& column : qAsConst(columns)) {
        names << EncodeField(column.mDataSet->GetName(), format, separator, false);
        labels << EncodeField(
            ColumnLabel(*column.mMeasurement, column.mMeasurement->GetUnitName()), format, separator, false);
        longest = std::max(longest, column.mRead->GetCount());
    }
    write(names.join(separator) + QLatin1Char('\n'));
    write(labels.join(separator) + QLatin1Char('\n'));
    // A preview asks for its first rows only; the data sets may be long.
    longest = std::min(longest, rowLimit);
    std::vector<PlainExponentCells> plain;
    std::vector<ShortestNumberCells> numbers;
    for (const Column& column : qAsConst(columns)) {
        plain.emplace_back(column.mMeasurement->GetNumberFormatter());
        numbers.emplace_back(column.mMeasurement->GetNumberFormatter());
    }
    ZTextValue cell;
    ZDataValue value;
    QString text;
    QString number;
    for (uint32_t row = 0; row < longest; ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            ZData::IDataRead* read = columns.at(c).mRead;
            cell = ZTextValue();
            if (row < read->GetCount() && read->GetDisplayValue(row, cell) == 0
                && !cell.GetText().isEmpty()) {
                text = cell.GetText();
                const bool valued = read->GetValue(row, value) == 0;
                if (valued && numbers[size_t(c)].Rewrite(QStringView(text), value, number)) {
                    write(number);
                } else {
                    if (valued)
                        plain[size_t(c)].Rewrite(text, value.GetRealValue());
                    write(EncodeField(text, format, separator, false));
                }
            }
            if (c + 1 < columns.size())
                write(separator);
        }
        write(QStringLiteral("\n"));
    }
    return true;
}

bool ZDataExport::ExportToStream(
    QTextStream& stream, const QList<ZDataToken>& selection, int format, int alignment, uint32_t rowLimit)
{
    return Export([&stream](const QString& text) { stream << text; }, selection, format, alignment, rowLimit);
}

bool ZDataExport::ExportToTable(
    ExportTable& table, const QList<ZDataToken>& selection, int format, int alignment, uint32_t rowLimit)
{
    // Rows come as whole lines: the table takes their tabs and line breaks one by one.
    const auto append = [&table](const QString& text) {
        int start = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('\t') && text.at(i) != QLatin1Char('\n'))
                continue;
            if (i > start)
                table.AppendTableText(text.mid(start, i - start));
            table.AppendTableText(QString(text.at(i)));
            start = i + 1;
        }
        if (start < text.size())
            table.AppendTableText(text.mid(start));
    };
    return Export(append, selection, format, alignment, rowLimit);
}

bool ZDataExport::ExportAllToTable(ExportTable& table, int alignment, uint32_t rowLimit)
{
    return ExportToTable(table, {}, TabText, alignment == PerDataSetLayout ? 0 : alignment, rowLimit);
}

bool ZDataExport::ExportToFile(const QString& path, int alignment)
{
    return ExportToFile(path, FormatForPath(path), alignment);
}

bool ZDataExport::ExportToFile(const QString& path, int format, int alignment)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning().noquote() << "ZDataExport::ExportToFile : cannot write" << path << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(format == TabText || format == CommaText);
    const bool written = ExportToStream(stream, {}, format, alignment, NoRowLimit);
    stream.flush();
    if (!written || stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning().noquote() << "ZDataExport::ExportToFile : cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

bool ZDataExport::CopyRowsAsText(int format, ZData::IDataBundlenD* bundle, const QList<int>& columns,
    int first, int last, QString& header, QString& body)
{
    if (!bundle || first > last)
        return false;
    const int rows = bundle->GetMaxRowCount();
    if (rows <= last) {
        last = rows - 1;
        if (first > last)
            return false;
    }
    const QString separator = GetFieldSeparator(format);
    QStringList labels;
    for (int column : columns) {
        ZData::IDataSource* source = bundle->GetColumnSource(column);
        ZDataSet* dataSet = bundle->GetColumnDataSet(column);
        const QString label = source ? ColumnLabel(*source, bundle->GetColumnUnitText(column)) : QString();
        labels << EncodeField(
            label + QLatin1Char(' ') + (dataSet ? dataSet->GetName() : QString()), format, separator, false);
    }
    header = labels.join(separator) + QLatin1Char('\n');
    // Copied numbers are exact as exported ones: their shortest texts.
    std::vector<PlainExponentCells> plain;
    std::vector<ShortestNumberCells> numbers;
    for (int column : columns) {
        plain.emplace_back(bundle->GetColumnFormatter(column));
        numbers.emplace_back(bundle->GetColumnFormatter(column));
    }
    QStringList lines;
    ZTextValue cell;
    ZDataValue value;
    QString text;
    QString number;
    for (int row = first; row <= last; ++row) {
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c) {
            cell = ZTextValue();
            if (bundle->GetCellText(columns.at(c), row, cell) != 0) {
                cells << QString();
                continue;
            }
            text = cell.GetText();
            const bool valued = bundle->GetCellValue(columns.at(c), row, value) == 0;
            if (valued && numbers[size_t(c)].Rewrite(QStringView(text), value, number)) {
                cells << number;
                continue;
            }
            if (valued)
                plain[size_t(c)].Rewrite(text, value.GetValue());
            cells << EncodeField(text, format, separator, false);
        }
        lines << cells.join(separator);
    }
    body = lines.join(QLatin1Char('\n'));
    return true;
}
