// TextDataImporter: header heuristics, measurements and data sets per column, and rows in blocks.
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/TextDataImporter.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelNames.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/constants/RepositoryConstants.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
const QChar Quote = QLatin1Char('"');
const QString PlaceholderText = QStringLiteral("%1");
// The unit template of the string tables, for a program that set none.
const QString FallbackUnitTemplate = QStringLiteral("(%1)");

bool IsNumberField(const QString& field)
{
    if (field.isEmpty())
        return false;
    bool error = false;
    ZNumberFormatter::ParseNumberText(field, &error);
    return !error;
}

// A line cut at every separator, empty fields kept, into views of the line itself; the vector keeps
// its room from line to line, so a line costs no allocation. Only the first fields up to the limit are
// cut: the rest of a line no column reads is not looked at.
void SplitInPlace(const QStringRef& line, char16_t separator, int limit, QVector<QStringRef>& views)
{
    views.resize(0);
    const QString* text = line.string();
    // Plain characters: the scan is one comparison a character in every build.
    const char16_t* data = reinterpret_cast<const char16_t*>(line.unicode());
    const int size = line.size();
    const int position = line.position();
    int start = 0;
    for (int i = 0; i < size; ++i) {
        if (data[i] != separator)
            continue;
        views.append(QStringRef(text, position + start, i - start));
        start = i + 1;
        if (views.size() >= limit)
            return;
    }
    views.append(QStringRef(text, position + start, size - start));
}

int CountNumbers(const QStringList& fields)
{
    return int(std::count_if(fields.cbegin(), fields.cend(), IsNumberField));
}

// Line ends counted on the bytes (CR, LF or CRLF); false when a line is longer than the limit.
bool CountDeviceLines(QIODevice& device, int64_t& lines)
{
    lines = 0;
    int64_t lineBytes = 0;
    bool lastWasCr = false;
    bool open = false;
    char buffer[65536];
    for (;;) {
        const qint64 read = device.read(buffer, sizeof buffer);
        if (read <= 0)
            break;
        // The next CR and the next LF are each searched once per stretch (CR-only files included).
        const char* at = buffer;
        const char* const end = buffer + read;
        const char* nextLf = nullptr;
        const char* nextCr = nullptr;
        const auto next = [&](const char*& found, char c) {
            if (!found || found < at) {
                found = static_cast<const char*>(std::memchr(at, c, size_t(end - at)));
                if (!found)
                    found = end;
            }
        };
        while (at < end) {
            if (lastWasCr) {
                lastWasCr = false;
                if (*at == '\n') {
                    ++at;
                    continue;
                }
            }
            next(nextLf, '\n');
            next(nextCr, '\r');
            const char* stop = std::min(nextLf, nextCr);
            if (stop > at)
                open = true;
            lineBytes += stop - at;
            if (lineBytes > TextDataImporter::MaxLineBytes)
                return false;
            if (stop == end)
                break;
            ++lines;
            lineBytes = 0;
            open = false;
            lastWasCr = *stop == '\r';
            at = stop + 1;
        }
    }
    if (open)
        ++lines;
    return true;
}
} // namespace

// Lines of a text stream ended by CR, LF or CRLF; a byte order mark before the first is dropped.
class TextDataImporter::LineReader
{
public:
    explicit LineReader(QTextStream& stream)
        : mStream(stream)
    {
    }
    bool AtEnd() const { return mPosition >= mBuffer.size() && mStream.atEnd(); }
    bool ReadLine(QString& line)
    {
        QStringRef view;
        if (!ReadLine(view))
            return false;
        line = view.toString();
        return true;
    }
    // The line where it lies in the buffer, valid until the next read.
    bool ReadLine(QStringRef& line)
    {
        for (;;) {
            const int size = mBuffer.size();
            // A line longer than the buffer is searched on from where the last search stopped.
            const int from = std::max(mPosition, mScanned);
            const int lf = Next(mNextLf, QLatin1Char('\n'), from);
            const int cr = Next(mNextCr, QLatin1Char('\r'), from);
            const int end = std::min(lf, cr);
            // A CR at the end of the buffer may be the first half of a CRLF.
            if (end < size && !(end == cr && end + 1 == size && !mStream.atEnd())) {
                line = QStringRef(&mBuffer, mPosition, end - mPosition);
                mPosition = end == cr && lf == end + 1 ? end + 2 : end + 1;
                mScanned = mPosition;
                return Deliver(line);
            }
            if (mStream.atEnd()) {
                if (mPosition >= size)
                    return false;
                line = QStringRef(&mBuffer, mPosition, size - mPosition);
                mPosition = size;
                mScanned = size;
                return Deliver(line);
            }
            // The rest of the line moves to the front in place; the buffer keeps its room.
            mBuffer.remove(0, mPosition);
            mScanned = end - mPosition;
            mPosition = 0;
            mNextLf = -1;
            mNextCr = -1;
            mBuffer += mStream.read(65536);
        }
    }

private:
    bool Deliver(QStringRef& line)
    {
        if (mFirst && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        mFirst = false;
        return true;
    }
    QTextStream& mStream;
    // The next LF or CR at or after the index, the buffer's size when there is none: each is searched
    // for once per stretch of the buffer, by Qt's own search, a file without CRs included.
    int Next(int& found, QLatin1Char c, int from) const
    {
        if (found < from) {
            found = mBuffer.indexOf(c, from);
            if (found < 0)
                found = mBuffer.size();
        }
        return found;
    }

    QString mBuffer;
    int mPosition = 0;
    // Where the search for the current line's end goes on.
    int mScanned = 0;
    // The next LF and CR found in the buffer; -1 before a search.
    int mNextLf = -1;
    int mNextCr = -1;
    bool mFirst = true;
};

struct TextDataImporter::Header
{
    int mLines = 0;
    QList<QStringList> mPendingRows;
};

TextDataImporter::TextDataImporter() = default;

TextDataImporter::TextDataImporter(const QString& path)
    : mFilePath(path)
{
}

TextDataImporter::~TextDataImporter() = default;

// Entry points

QChar TextDataImporter::ListSeparator()
{
    const QString separator = ZLocaleSettings::GetFunctionArgumentSeparator();
    return separator.size() == 1 ? separator.at(0) : QLatin1Char(',');
}

bool TextDataImporter::ImportFile(const QString& path)
{
    mFilePath = path;
    const bool csv = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    return ImportWithSeparator(csv ? ListSeparator() : QChar(QLatin1Char('\t')));
}

bool TextDataImporter::ImportWithListSeparator()
{
    return ImportWithSeparator(ListSeparator());
}

bool TextDataImporter::ImportTabSeparated()
{
    return ImportWithSeparator(QLatin1Char('\t'));
}

bool TextDataImporter::ImportWithSeparator(QChar separator)
{
    QFile file(mFilePath);
    // Not in text mode, which drops every CR: the lines are split here, CR endings included.
    if (mFilePath.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("the file \"%1\" cannot be read").arg(mFilePath));
    const bool csv = QFileInfo(mFilePath).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    return ImportFromDevice(file, separator, csv);
}

bool TextDataImporter::Fail(const QString& message)
{
    mMessage = message;
    qWarning().noquote() << QStringLiteral("TextDataImporter : %1").arg(message);
    return false;
}

bool TextDataImporter::ImportFromDevice(QIODevice& device, QChar separator, bool quoted)
{
    mMessage.clear();
    mSkippedLines = 0;
    mShortLines.clear();
    mTextCells.clear();
    mTextCellCount = 0;
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("the input cannot be opened"));
    const qint64 start = device.pos();
    int64_t lineCount = 0;
    if (!CountDeviceLines(device, lineCount))
        return Fail(QStringLiteral("a line is longer than %1 bytes; nothing is imported").arg(MaxLineBytes));
    if (!device.seek(start))
        return Fail(QStringLiteral("the input cannot be read twice"));

    QTextStream text(&device);
    text.setCodec("UTF-8");
    LineReader stream(text);
    Header header;
    const int columns = ReadHeader(stream, separator, quoted, header);
    if (columns <= 0) {
        if (mMessage.isEmpty())
            Fail(QStringLiteral("no columns were found in the header lines"));
        return false;
    }

    const int64_t rows = std::max<int64_t>(0, lineCount - header.mLines);
    ProgressSteps steps(int(rows <= MaxProgressSteps ? rows : MaxProgressSteps));
    const int64_t stepSize = rows <= MaxProgressSteps ? 1 : rows / MaxProgressSteps;
    BeginProgressSteps(steps);
    try {
        mFlushedRows = 0;
        mColumns.assign(size_t(columns), ZPackedTexts());
        mBlockFirstText.assign(size_t(columns), -1);
        mBlockDecimals.assign(size_t(columns), 0);
        const int blockRows
            = int(std::min<int64_t>(rows + int64_t(header.mPendingRows.size()), RowsPerBlock));
        for (ZPackedTexts& column : mColumns)
            column.Reserve(blockRows);
        int rowIndex = 0;
        mFirstDataLine = header.mLines - header.mPendingRows.size() + 1;
        for (const QStringList& pending : qAsConst(header.mPendingRows))
            AddImportRow(columns, rowIndex++, FieldViews(pending));
        bool result = true;
        QString line;
        QStringList fields;
        QStringRef plainLine;
        QVector<QStringRef> views;
        int64_t sinceStep = 0;
        for (;;) {
            if (quoted) {
                if (!ReadRecord(stream, quoted, separator, line, fields, std::max(columns, 2)))
                    break;
                views = FieldViews(fields);
            } else {
                // A line without quotes is split where it lies in the reader's buffer, uncopied.
                if (!stream.ReadLine(plainLine))
                    break;
                SplitInPlace(plainLine, separator.unicode(), std::max(columns, 2), views);
            }
            // A blank line holds nothing to leave out.
            const bool blank = columns > 1 && views.size() == 1 && views.first().trimmed().isEmpty();
            if (!blank && views.size() < columns) {
                if (mShortLines.size() < MaxNotedPlaces)
                    mShortLines.append({ mFirstDataLine + rowIndex, int(views.size()), columns });
                ++mSkippedLines;
                result = false;
            } else if (!blank) {
                AddImportRow(columns, rowIndex, views);
            }
            ++rowIndex;
            if (++sinceStep >= stepSize) {
                sinceStep = 0;
                AdvanceProgressStep(steps);
            }
        }
        FlushColumns(columns);
        EndProgressSteps(steps);
        if (mSkippedLines > 0)
            Fail(QStringLiteral("%1 data lines had fewer than %2 fields and were left out")
                     .arg(mSkippedLines)
                     .arg(columns));
        return result;
    } catch (const ProgressCancelException&) {
        EndProgressSteps(steps);
        throw;
    }
}

// Lines and fields

int64_t TextDataImporter::CountLines(QTextStream& stream)
{
    const qint64 position = stream.pos();
    if (position != 0)
        stream.seek(0);
    int64_t count = 0;
    QString line;
    while (stream.readLineInto(&line))
        ++count;
    stream.seek(position);
    return count;
}

bool TextDataImporter::ContainsAnyOf(const QString& text, const QString& characters)
{
    return std::any_of(characters.cbegin(), characters.cend(), [&](QChar c) { return text.contains(c); });
}

QStringList TextDataImporter::SplitHeaderLine(const QString& line, QChar separator)
{
    if (!line.isEmpty() && line.startsWith(Quote) && line.endsWith(Quote) && line.size() >= 2)
        return line.mid(1, line.size() - 2).split(QString(Quote) + separator + Quote, Qt::KeepEmptyParts);
    return line.split(separator, Qt::KeepEmptyParts);
}

namespace {
// The state of an RFC 4180 record as far as it was read: a quote opens a field only at its start, and
// a doubled quote inside one is a quote.
struct QuoteState
{
    bool mInQuotes = false;
    bool mFieldEmpty = true;

    // Reads text from the index on; each stretch of a field's characters (quotes taken off, a doubled
    // one made single) goes to the stretch callback, a separator outside quotes ends the field. Plain
    // characters, so that a long record costs one comparison or two a character in every build.
    template <typename OnStretch, typename OnSeparator>
    void Scan(const QString& text, int from, char16_t separator, OnStretch onStretch, OnSeparator onSeparator)
    {
        const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
        const int size = text.size();
        int i = from;
        while (i < size) {
            if (mInQuotes) {
                const int start = i;
                while (i < size && data[i] != u'"')
                    ++i;
                if (i > start) {
                    onStretch(text.constData() + start, i - start);
                    mFieldEmpty = false;
                }
                if (i >= size)
                    break;
                if (i + 1 < size && data[i + 1] == u'"') {
                    onStretch(text.constData() + i, 1);
                    mFieldEmpty = false;
                    i += 2;
                } else {
                    mInQuotes = false;
                    ++i;
                }
                continue;
            }
            if (data[i] == separator) {
                onSeparator();
                mFieldEmpty = true;
                ++i;
                continue;
            }
            if (data[i] == u'"' && mFieldEmpty) {
                mInQuotes = true;
                ++i;
                continue;
            }
            // Outside quotes a quote after other characters is a character of the field.
            const int start = i;
            ++i;
            while (i < size && data[i] != separator && data[i] != u'"')
                ++i;
            onStretch(text.constData() + start, i - start);
            mFieldEmpty = false;
        }
    }
};

// The fields of a record up to the limit; any further ones are left out, the record still read to its
// end. Answers how many fields the record holds; closed is false while a quoted field is still open at
// the end of the text.
int SplitQuoted(
    const QString& line, char16_t separator, int limit, QStringList& fields, bool* closed = nullptr)
{
    fields.clear();
    QString field;
    int count = 0;
    QuoteState state;
    state.Scan(
        line, 0, separator,
        [&](const QChar* stretch, int length) {
            if (count < limit)
                field.append(stretch, length);
        },
        [&] {
            if (count++ < limit)
                fields << field;
            field.clear();
        });
    if (count++ < limit)
        fields << field;
    if (closed)
        *closed = !state.mInQuotes;
    return count;
}

// The fields of an unquoted header line, as SplitHeaderLine cuts it, counted without cutting it.
int CountHeaderFields(const QString& line, QChar separator)
{
    if (line.size() >= 2 && line.startsWith(Quote) && line.endsWith(Quote)) {
        const QStringRef inner = line.midRef(1, line.size() - 2);
        const QString cut = QString(Quote) + separator + Quote;
        int count = 1;
        for (int at = inner.indexOf(cut); at >= 0; at = inner.indexOf(cut, at + cut.size()))
            ++count;
        return count;
    }
    return line.count(separator) + 1;
}
} // namespace

bool TextDataImporter::SplitQuotedLine(const QString& line, QChar separator, QStringList& fields)
{
    bool closed = false;
    SplitQuoted(line, separator.unicode(), std::numeric_limits<int>::max(), fields, &closed);
    return closed;
}

bool TextDataImporter::ReadRecord(LineReader& stream, bool quoted, QChar separator, QString& line,
    QStringList& fields, int limit, int* count)
{
    fields.clear();
    if (!stream.ReadLine(line))
        return false;
    // An unquoted line is cut by its reader.
    if (!quoted)
        return true;
    // A quoted field may hold line breaks: the record goes on over the next lines, each scanned once.
    QuoteState state;
    const auto ignoreStretch = [](const QChar*, int) {};
    const auto ignoreSeparator = [] {};
    state.Scan(line, 0, separator.unicode(), ignoreStretch, ignoreSeparator);
    QString next;
    while (state.mInQuotes && line.size() <= MaxLineBytes && stream.ReadLine(next)) {
        const int from = line.size();
        line += QLatin1Char('\n');
        line += next;
        state.Scan(line, from, separator.unicode(), ignoreStretch, ignoreSeparator);
    }
    const int fieldCount = SplitQuoted(line, separator.unicode(), limit, fields);
    if (count)
        *count = fieldCount;
    return true;
}

// Header

int TextDataImporter::ReadHeader(LineReader& stream, QChar separator, bool quoted, Header& header)
{
    header.mLines = 0;
    // A header line's fields; a line of more than the columns taken is counted, not cut.
    const auto read = [&](QString& line, QStringList& fields, int& count) {
        if (stream.AtEnd() || !ReadRecord(stream, quoted, separator, line, fields, MaxColumns + 1, &count))
            return false;
        if (!quoted) {
            count = CountHeaderFields(line, separator);
            if (count <= MaxColumns)
                fields = SplitHeaderLine(line, separator);
        }
        ++header.mLines;
        return true;
    };
    const auto tooWide = [this](int count) {
        if (count <= MaxColumns)
            return false;
        Fail(QStringLiteral("the header has %1 columns, more than %2; nothing is imported")
                 .arg(count)
                 .arg(MaxColumns));
        return true;
    };
    QString first;
    QString second;
    QStringList fieldsA;
    QStringList fieldsB;
    int countA = 0;
    int countB = 0;
    if (!read(first, fieldsA, countA) || !read(second, fieldsB, countB))
        return -1;
    if (tooWide(countA) || tooWide(countB))
        return -1;
    if (countA == countB)
        return SetUpColumns(fieldsA, fieldsB, QString(), header);
    if (countA == 1 && countB > 1) {
        QString third;
        QStringList fieldsC;
        int countC = 0;
        if (read(third, fieldsC, countC) && countC == countB)
            return SetUpColumns(fieldsB, fieldsC, quoted ? fieldsA.first() : first, header);
    }
    Fail(QStringLiteral("the field counts of the header lines do not match"));
    return -1;
}

int TextDataImporter::SetUpColumns(
    const QStringList& rowA, const QStringList& rowB, const QString& title, Header& header)
{
    const int numA = CountNumbers(rowA);
    const int numB = CountNumbers(rowB);
    int columns = rowA.size();
    if (columns >= 2 && rowA.last().isEmpty() && rowB.last().isEmpty())
        --columns;
    mDataSets = QVector<ZDataSet*>(columns, nullptr);

    if (numA > 0) {
        int counter = 1;
        for (int column = 0; column < columns; ++column)
            mDataSets[column] = CreateNumberedColumn(counter);
        header.mPendingRows << rowA << rowB;
        return columns;
    }
    QStringList baseNames;
    QVector<QUuid> ids;
    if (numB == 0) {
        // Run names over measurement labels, as the per-data-set layout writes them.
        if (MakeMeasurements(columns, rowB, baseNames, ids) == 0)
            return -1;
        for (int column = 0; column < columns; ++column)
            mDataSets[column] = CreateNamedDataSet(ids.value(column), rowA.value(column));
        return columns;
    }
    // One line of labels over the data: an empty label ends the columns.
    const int firstEmpty = rowA.indexOf(QString());
    if (firstEmpty >= 0 && firstEmpty < columns)
        columns = firstEmpty;
    mDataSets.resize(columns);
    QStringList runNames;
    const int created = MakeMeasurements(columns, rowA, baseNames, ids, &runNames);
    if (created == 0)
        return -1;
    QString runName = DefaultDataSetName;
    bool titleMatched = false;
    if (!title.isEmpty()) {
        for (const QString& base : qAsConst(baseNames)) {
            const QString prefix = base + QStringLiteral(", ");
            if (title.startsWith(prefix)) {
                runName = title.mid(prefix.size());
                titleMatched = true;
                break;
            }
        }
    }
    if (created == columns || titleMatched) {
        for (int column = 0; column < columns; ++column) {
            const QString own = runNames.value(column);
            mDataSets[column] = CreateNamedDataSet(ids.value(column), own.isEmpty() ? runName : own);
        }
    } else {
        QHash<QUuid, int> perMeasurement;
        for (int column = 0; column < columns; ++column) {
            const int count = ++perMeasurement[ids.value(column)];
            QString name = runNames.value(column);
            if (name.isEmpty())
                name = count == 1
                    ? DefaultDataSetName
                    : QString(DataSetNamePattern).replace(PlaceholderText, QString::number(count));
            mDataSets[column] = CreateNamedDataSet(ids.value(column), name);
        }
    }
    header.mPendingRows << rowB;
    return columns;
}

// Measurements and data sets

void TextDataImporter::SplitRunName(const QString& label, QString& measurementLabel, QString& runName)
{
    measurementLabel = label;
    runName.clear();
    const QString unitTemplate = UnitTemplate.contains(PlaceholderText) ? UnitTemplate : FallbackUnitTemplate;
    const int placeholder = unitTemplate.indexOf(PlaceholderText);
    const QString opening = unitTemplate.left(placeholder);
    const QString closing = unitTemplate.mid(placeholder + PlaceholderText.size());
    if (opening.isEmpty() || closing.isEmpty())
        return;
    const int at = label.lastIndexOf(opening);
    const int end = at > 0 ? label.indexOf(closing, at + opening.size()) : -1;
    if (end < 0)
        return;
    const QString rest = label.mid(end + closing.size()).trimmed();
    if (rest.isEmpty())
        return;
    measurementLabel = label.left(end + closing.size());
    runName = rest;
}

int TextDataImporter::MakeMeasurements(
    int count, const QStringList& labels, QStringList& baseNames, QVector<QUuid>& ids, QStringList* runNames)
{
    int created = 0;
    QHash<QString, QUuid> seen;
    for (int column = 0; column < count && column < labels.size(); ++column) {
        QString label = labels.at(column);
        if (label.size() >= 2 && label.startsWith(Quote) && label.endsWith(Quote))
            label = label.mid(1, label.size() - 2);
        if (runNames) {
            const QString whole = label;
            QString runName;
            SplitRunName(whole, label, runName);
            *runNames << runName;
        }
        const auto known = seen.constFind(label);
        if (known != seen.cend()) {
            ids << known.value();
            continue;
        }
        QString baseName;
        const QUuid euid = CreateNamedMeasurement(label, baseName);
        if (!euid.isNull()) {
            ++created;
            mCreated << euid;
        }
        seen.insert(label, euid);
        baseNames << baseName;
        ids << euid;
    }
    return created;
}

QUuid TextDataImporter::CreateNamedMeasurement(const QString& label, QString& baseName)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return QUuid();
    const QString unitTemplate = UnitTemplate.contains(PlaceholderText) ? UnitTemplate : FallbackUnitTemplate;
    const int placeholder = unitTemplate.indexOf(PlaceholderText);
    const QString opening = unitTemplate.left(placeholder);
    const QString closing = unitTemplate.mid(placeholder + PlaceholderText.size());
    QString name;
    QString unit;
    const int at = opening.isEmpty() ? -1 : label.lastIndexOf(opening);
    if (at > 0) {
        // The label template puts a blank between the name and the unit.
        name = label.left(at).trimmed();
        const int unitStart = at + opening.size();
        const int end = closing.isEmpty() ? label.size() : label.indexOf(closing, unitStart);
        if (end >= unitStart)
            unit = label.mid(unitStart, end - unitStart);
    }
    if (name.isEmpty())
        name = label;
    baseName = name;
    if (repository->IsNameInUse(name, 2)) {
        for (int number = 2;; ++number) {
            const QString numbered = QStringLiteral("%1%2").arg(baseName).arg(number);
            if (!repository->IsNameInUse(numbered, 2)) {
                name = numbered;
                break;
            }
        }
    }
    const QUuid euid = repository->CreateUserEnteredDataInGroup(name, -1, 2, 0).GetEUID();
    ZData::IDataSource* source = euid.isNull() ? nullptr : repository->GetDataSource(euid);
    if (!source)
        return euid;
    if (auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(source))
        userData->SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
    if (!unit.isEmpty()) {
        const QMap<QString, qint64>& units = ZHWResourceInfo::Instance().GetUnitTextMap();
        const auto known = units.constFind(unit);
        if (known != units.cend())
            source->SetGenericTypeAndUnit(
                int32_t(known.value() >> 32), int32_t(known.value() & 0xFFFFFFFF), true, 0);
        else
            source->SetCustomUnitString(unit, 0);
    }
    return euid;
}

ZDataSet* TextDataImporter::CreateNumberedColumn(int& counter)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    QString name
        = QString(UserEnteredDataSetNamePattern).replace(PlaceholderText, QString::number(counter++));
    while (repository->IsNameInUse(name, 2))
        name = QString(UserEnteredDataSetNamePattern).replace(PlaceholderText, QString::number(counter++));
    const QUuid euid = repository->CreateUserEnteredDataInGroup(name, -1, 2, 0).GetEUID();
    auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(repository->FindMeasurement(euid));
    if (!userData)
        return nullptr;
    mCreated << euid;
    userData->SetUserDataType(ZUserEnteredDataMeasurement::AutomaticType);
    QUuid dataSetId;
    userData->CreateDataSet(dataSetId, DefaultDataSetName);
    return userData->GetDataSet(dataSetId);
}

ZDataSet* TextDataImporter::CreateNamedDataSet(const QUuid& euid, const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (euid.isNull() || !repository)
        return nullptr;
    auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(repository->FindMeasurement(euid));
    if (!userData)
        return nullptr;
    QUuid dataSetId;
    userData->CreateDataSet(dataSetId, name);
    return userData->GetDataSet(dataSetId);
}

void TextDataImporter::RemoveCreatedMeasurements()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    for (const QUuid& euid : qAsConst(mCreated))
        repository->DeleteDataSource(euid, false);
}

void TextDataImporter::RollBack()
{
    RemoveCreatedMeasurements();
    mCreated.clear();
    mDataSets.clear();
    mColumns.clear();
    mBlockFirstText.clear();
    mBlockDecimals.clear();
    mFlushedRows = 0;
}

// Rows

QVector<QStringRef> TextDataImporter::FieldViews(const QStringList& fields)
{
    QVector<QStringRef> views;
    views.reserve(fields.size());
    for (const QString& field : fields)
        views.append(QStringRef(&field));
    return views;
}

void TextDataImporter::AddImportRow(int columns, int rowIndex, const QVector<QStringRef>& fields)
{
    const int count = std::min<int>(columns, mDataSets.size());
    for (int column = 0; column < count; ++column) {
        if (!mDataSets[column])
            continue;
        // Copied where it lies, into the column's block: no string per field.
        if (column < fields.size()) {
            const QStringRef& field = fields.at(column);
            const int position = mColumns[size_t(column)].Count();
            mColumns[size_t(column)].Append(field);
            CheckCell(rowIndex, column, field, position);
        } else
            mColumns[size_t(column)].AppendUnset();
    }
    if (rowIndex - mFlushedRows + 1 > RowsPerBlock - 1)
        FlushColumns(columns);
}

void TextDataImporter::CheckCell(int rowIndex, int column, const QStringRef& field, int position)
{
    if (mBlockFirstText.size() <= size_t(column)) {
        mBlockFirstText.resize(size_t(column) + 1, -1);
        mBlockDecimals.resize(size_t(column) + 1, 0);
    }
    int decimals = 0;
    if (ZUserEnteredDataMeasurement::ReadNumberText(QStringView(field), decimals)) {
        mBlockDecimals[size_t(column)] = std::max(mBlockDecimals[size_t(column)], decimals);
        return;
    }
    if (mBlockFirstText[size_t(column)] < 0)
        mBlockFirstText[size_t(column)] = position;
    const QString text = field.trimmed().toString();
    ++mTextCellCount;
    if (mTextCells.size() < MaxNotedPlaces)
        mTextCells.append({ mFirstDataLine + rowIndex, column + 1, text });
}

void TextDataImporter::FlushColumns(int columns)
{
    const int count = std::min<int>({ columns, mDataSets.size(), int(mColumns.size()) });
    int rows = -1;
    for (int column = 0; column < count && rows < 0; ++column) {
        if (mDataSets[column])
            rows = mColumns[size_t(column)].Count();
    }
    if (rows <= 0)
        return;
    for (int column = 0; column < count; ++column) {
        if (!mDataSets[column])
            continue;
        // The measurement takes the checks of the block's cells instead of reading them again.
        if (auto* measurement
            = dynamic_cast<ZUserEnteredDataMeasurement*>(mDataSets[column]->GetMeasurement())) {
            const int firstText
                = size_t(column) < mBlockFirstText.size() ? mBlockFirstText[size_t(column)] : -1;
            measurement->ExpectCheckedRows(mDataSets[column]->GetID(),
                firstText < 0 ? -1 : int32_t(mDataSets[column]->GetCount()) + firstText,
                size_t(column) < mBlockDecimals.size() ? mBlockDecimals[size_t(column)] : 0);
        }
        const uint32_t result
            = mDataSets[column]->AppendPackedTexts(mColumns[size_t(column)], ZDataSet::EditPolicy::Forced);
        if (result != ZData::NoError)
            qWarning() << "TextDataImporter::FlushColumns : column" << column << "was not written, code"
                       << result;
        mColumns[size_t(column)].Clear();
    }
    std::fill(mBlockFirstText.begin(), mBlockFirstText.end(), -1);
    std::fill(mBlockDecimals.begin(), mBlockDecimals.end(), 0);
    mFlushedRows += rows;
}
