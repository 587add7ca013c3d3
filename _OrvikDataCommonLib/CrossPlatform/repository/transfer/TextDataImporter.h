#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <vector>

class QIODevice;
class QTextStream;
class ZDataSet;
class ZPackedTexts;
class ZTextValue;

// Reads a delimited text file into new user-entered data measurements, one data set per column, named
// from the file's header lines when it has them: the tab export's two layouts, plain columns of
// numbers, and columns under one line of names. ".csv" files are read as RFC 4180 text. A cancel in
// the progress display leaves by ProgressCancelException; the caller then removes what was made
// (RemoveCreatedMeasurements, or RollBack). Main thread only.
class TextDataImporter
{
public:
    // Files read as outside input: a header of more columns, or a line longer than this, is refused
    // before anything is made.
    static constexpr int MaxColumns = 1000;
    static constexpr int64_t MaxLineBytes = 1 << 20;
    static constexpr int RowsPerBlock = 10000;
    static constexpr int MaxProgressSteps = 20;
    // Lines and cells noted one by one; any further ones are only counted.
    static constexpr int MaxNotedPlaces = 5;

    // A data line with too few fields, by its line in the file (from 1).
    struct ShortLine
    {
        int64_t mLine = 0;
        int mFields = 0;
        int mColumns = 0;
    };
    // A field of a data line that reads as no number, by its line and column (from 1).
    struct TextCell
    {
        int64_t mLine = 0;
        int mColumn = 0;
        QString mText;
    };

    TextDataImporter();
    explicit TextDataImporter(const QString& path);
    ~TextDataImporter();
    TextDataImporter(const TextDataImporter&) = delete;
    TextDataImporter& operator=(const TextDataImporter&) = delete;

    // The separator follows the suffix: "csv" (any case) the language's argument separator, else a tab.
    bool ImportFile(const QString& path);
    // True when every data line was read into the measurements.
    bool ImportWithSeparator(QChar separator);
    bool ImportWithListSeparator();
    bool ImportTabSeparated();
    // The one reader of the bytes: quoted reads data lines as RFC 4180 fields.
    bool ImportFromDevice(QIODevice& device, QChar separator, bool quoted);
    // Deletes every measurement this import made (not kept for undo).
    void RemoveCreatedMeasurements();
    // What a failed import's caller calls: the measurements made go.
    void RollBack();

    const QString& GetFilePath() const { return mFilePath; }
    const QList<QUuid>& GetCreatedMeasurements() const { return mCreated; }
    // Data lines left out for having too few fields.
    int GetSkippedLineCount() const { return mSkippedLines; }
    // Why the last import answered false; empty after a good one.
    const QString& GetMessage() const { return mMessage; }
    // The first data lines left out and the first fields read as text, in the file's order; the
    // counts of all of them.
    const QVector<ShortLine>& GetShortLines() const { return mShortLines; }
    const QVector<TextCell>& GetTextCells() const { return mTextCells; }
    int GetTextCellCount() const { return mTextCellCount; }

    // Lines from the start of the stream; the stream goes back to where it was.
    static int64_t CountLines(QTextStream& stream);
    static bool ContainsAnyOf(const QString& text, const QString& characters);
    static QChar ListSeparator();
    // The header form: a line wrapped in quotes splits at quote, separator, quote.
    static QStringList SplitHeaderLine(const QString& line, QChar separator);
    // One RFC 4180 record; false while a quoted field is still open at the end of the text.
    static bool SplitQuotedLine(const QString& line, QChar separator, QStringList& fields);

private:
    struct Header;
    class LineReader;

    bool Fail(const QString& message);
    // A record: a quoted one cut into its fields up to the limit (count: how many it holds), an
    // unquoted one left to its caller to cut.
    bool ReadRecord(LineReader& stream, bool quoted, QChar separator, QString& line, QStringList& fields,
        int limit, int* count = nullptr);
    int ReadHeader(LineReader& stream, QChar separator, bool quoted, Header& header);
    int SetUpColumns(const QStringList& rowA, const QStringList& rowB, const QString& title, Header& header);
    // One measurement per label; a label that goes on after its unit ("Voltage (V) Run 1") names the
    // run of its column (runNames, empty where none), and columns of one label and unit share it.
    int MakeMeasurements(int count, const QStringList& labels, QStringList& baseNames, QVector<QUuid>& ids,
        QStringList* runNames = nullptr);
    // The label up to its unit, and the text after it; the label and nothing when it has no unit.
    static void SplitRunName(const QString& label, QString& measurementLabel, QString& runName);
    QUuid CreateNamedMeasurement(const QString& label, QString& baseName);
    ZDataSet* CreateNumberedColumn(int& counter);
    ZDataSet* CreateNamedDataSet(const QUuid& euid, const QString& name);
    static QVector<QStringRef> FieldViews(const QStringList& fields);
    void AddImportRow(int columns, int rowIndex, const QVector<QStringRef>& fields);
    void FlushColumns(int columns);
    // A field's check, once: a text is noted for the message, and the column's block keeps its first
    // text and its numbers' decimals for the measurement.
    void CheckCell(int rowIndex, int column, const QStringRef& field, int position);

    QString mFilePath;
    QList<QUuid> mCreated;
    int32_t mFlushedRows = 0;
    // Each column's block of rows, its room kept between blocks.
    std::vector<ZPackedTexts> mColumns;
    // Per column, the block's first cell that is not a number (-1 none) and the most decimals.
    std::vector<int> mBlockFirstText;
    std::vector<int> mBlockDecimals;
    QVector<ZDataSet*> mDataSets;
    int mSkippedLines = 0;
    QString mMessage;
    QVector<ShortLine> mShortLines;
    QVector<TextCell> mTextCells;
    int mTextCellCount = 0;
    // The file line of data row 0.
    int64_t mFirstDataLine = 1;
};
