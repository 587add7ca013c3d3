#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CompartmentWriter;

// An older desktop experiment file put together for tests: an optional byte-order mark, the file
// header, then top-level compartments, each behind a gap as long as the mark. The helpers write the
// compartments in the older program's layout with CompartmentWriter; a count left at -1 is written as
// the number of items given, any other value as it stands. Test code only.
class KqdFile
{
public:
    struct ValueSet
    {
        int32_t mRun = 1;
        QString mName;
        // Empty: no red, green and blue records.
        std::vector<int32_t> mRgb;
        // Below 0: no colour index record.
        int32_t mColorIndex = -1;
        std::vector<std::vector<double>> mRows;
    };
    struct Source
    {
        QString mKey;
        int32_t mKind = 0;
        QString mName;
        QStringList mColumns;
        QStringList mUnits;
        int32_t mColumnCount = -1;
        std::vector<ValueSet> mSets;
        int32_t mHeaderNumber = 7;
    };

    // What a display names of one source: its name, older kind and run.
    struct Shown
    {
        QString mName;
        int32_t mKind = 1;
        uint32_t mRun = 1;
    };
    // Writes into the compartment that is open (a page, a display, a display's settings).
    using Writes = std::function<void(CompartmentWriter&)>;
    struct Page
    {
        // Left, top, right, bottom.
        std::vector<std::array<int32_t, 4>> mRectangles;
        std::vector<Writes> mDisplays;
    };
    struct Window
    {
        // Below 0: not written.
        int32_t mWidth = -1;
        int32_t mHeight = -1;
        QString mTitle;
        bool mSingle = false;
        bool mLocked = false;
        bool mHasMaster = false;
        Page mMaster;
        std::vector<Page> mPages;
    };
    // The older display class identifiers.
    static const char* const GraphClass;
    static const char* const TableClass;
    static const char* const DigitsClass;
    static const char* const MeterClass;
    static const char* const ScopeClass;
    static const char* const FFTClass;
    static const char* const HistogramClass;

    explicit KqdFile(bool mark = false);

    // A top-level compartment written with writer (whose kind is the compartment's id).
    KqdFile& Add(CompartmentWriter& writer);
    // Bytes of a compartment, or of anything a hostile file holds there.
    KqdFile& AddBytes(const QByteArray& bytes);
    KqdFile& AddSource(const Source& source);
    // Compartment 13 with the language pair and the import kind.
    KqdFile& AddFileSettings(int32_t primaryLanguage, int32_t subLanguage, int32_t importKind = 0);
    // A display window (compartment 3).
    KqdFile& AddWindow(const Window& window);
    QByteArray Bytes() const { return mBytes; }

    // A data display of that class naming the sources, with its tool-bar flag (below 0: none) and,
    // when settings is given, its settings compartment.
    static Writes DataDisplay(const char* classId, const std::vector<Shown>& sources,
        const Writes& settings = Writes(), int32_t toolBar = 1);
    // A display of another kind byte with a class identifier.
    static Writes KindDisplay(uint8_t kind, const char* classId = "");
    // One plot compartment of a display's settings.
    static Writes Plot(const Writes& records);

    // The sensor "y" (runs 1 and 2) on the digital interfaces; a workbook window ("Lab", 800 x 600)
    // with an empty master page, page 1 holding digits of y run 1, y run 2 and a source that is not
    // imported in the left 480 x 200 and a graph of two plots of y (runs 1 and 2, layout 1) below,
    // page 2 a scope of y at scale index 9 and a histogram of y with both bin flags set; then a
    // single-display window "Solo" with a table of y.
    static QByteArray Workbook();
    // The rotary sensor on the older analog interface, a signal generator when asked for, and one
    // workbook window of two pages.
    static QByteArray AnalogSetUp(bool signalGenerator);

    // A temperature sensor on the digital sensor interfaces and its recorded source, with two runs.
    static QByteArray SensorRuns(bool mark);
    // A rotary sensor's raw counts and its angle, replayed through the sensor's macros; divisions 0
    // writes no divisions parameter, four calibration numbers a calibration record of the angle.
    static QByteArray RotaryReplay(
        int32_t rows, double divisions, const std::vector<double>& calibration = {});
    // One temperature sensor "y", the constants g = 9.80665 and c = 299792458, three calculations
    // named "v" (y * 2, integral(y), g * t with the number t = 2), a default table "Table" of run -2,
    // an aligner of the sensor and the table, and a start condition of type 3 on the sensor.
    static QByteArray LabCalc();
    // The sensor "y" and count calculation compartments, the first of them (formulas) an unnamed "y+1",
    // the rest empty.
    static QByteArray ManyCalculations(int32_t count, int32_t formulas = 1000);
    // A top-level compartment of length 3, a column count of 2^31 - 1, a source claiming 10^9 rows.
    static QByteArray HostileLength();
    static QByteArray HostileColumns();
    static QByteArray HostileRows();

private:
    bool mMark = false;
    QByteArray mBytes;
};
