#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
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
    };

    explicit KqdFile(bool mark = false);

    // A top-level compartment written with writer (whose kind is the compartment's id).
    KqdFile& Add(CompartmentWriter& writer);
    // Bytes of a compartment, or of anything a hostile file holds there.
    KqdFile& AddBytes(const QByteArray& bytes);
    KqdFile& AddSource(const Source& source);
    // Compartment 13 with the language pair and the import kind.
    KqdFile& AddFileSettings(int32_t primaryLanguage, int32_t subLanguage, int32_t importKind = 0);
    QByteArray Bytes() const { return mBytes; }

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
    // The sensor "y" and count calculation compartments, the first thousand an unnamed "y+1", the
    // rest empty.
    static QByteArray ManyCalculations(int32_t count);
    // A top-level compartment of length 3, a column count of 2^31 - 1, a source claiming 10^9 rows.
    static QByteArray HostileLength();
    static QByteArray HostileColumns();
    static QByteArray HostileRows();

private:
    bool mMark = false;
    QByteArray mBytes;
};
