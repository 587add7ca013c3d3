#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// A handheld experiment file described field by field and written with CompartmentWriter in the
// handheld's layout. A count left at -1 is written as the number of items given; any other value is
// written as it stands, so that a test can make the file claim more than it holds. Test code only.
struct HandheldFixture
{
    struct Sensor
    {
        int32_t mNumber = 0;
        int32_t mSensorId = 0;
        int32_t mAlternative = 0;
        double mPeriod = 0.5;
    };
    struct Timer
    {
        int32_t mNumber = 0;
        int32_t mType = 0;
        std::vector<double> mSettings {};
    };
    struct DataList
    {
        QString mName;
        int32_t mRun = 1;
        bool mHasRun = true;
        double mT0 = 0.0;
        int32_t mPoints = -1; // -1: the pairs' count
        int32_t mMode = 2;
        std::vector<double> mPairs; // x, y, x, y, ...
        int32_t mBlockSize = 0;
        std::vector<std::vector<float>> mBlocks;
        // (measurement id, scale, offset)
        struct Scaled
        {
            uint16_t mId;
            double mScale;
            double mOffset;
        };
        std::vector<Scaled> mScaled;
    };
    struct Recorded
    {
        int32_t mIdentifier = 0;
        int32_t mSourceId = 0;
        QString mName;
        std::vector<DataList> mLists;
        bool mPresent = true;
    };
    struct Manual
    {
        int32_t mSourceId = 0;
        QString mName;
        QString mUnits;
        bool mTexts = false;
        std::vector<double> mNumbers;
        QStringList mTextValues;
        int32_t mCount = -1;
    };
    struct Calculation
    {
        int32_t mSourceId = 0;
        QString mName;
        QString mUnits;
        QString mFormula;
        int32_t mFirstSetting = 0;
        int32_t mSecondSetting = 0;
        bool mPresent = true;
    };
    struct Graph
    {
        int32_t mTimeAxis = 1;
        // (handheld data-source id, run number)
        std::vector<std::pair<int32_t, int32_t>> mInputs;
        int32_t mAxisCount = 0;
        // (minimum, span) of the horizontal, then the vertical axis
        std::vector<std::pair<double, double>> mAxes;
    };
    struct Run
    {
        int32_t mNumber = 0;
        QString mStart;
        QString mStop;
    };

    bool mHasSettings = true;
    int32_t mLocale = 0;
    int32_t mGraphWindows = 0;
    int32_t mTableWindows = 0;
    int32_t mNotesWindows = 0;
    std::vector<Sensor> mSensors;
    int32_t mSensorCount = -1;
    std::vector<Timer> mTimers;
    int32_t mTimerCount = -1;
    std::vector<Recorded> mRecorded;
    int32_t mRecordedCount = -1;
    std::vector<Manual> mManual;
    int32_t mManualCount = -1;
    std::vector<Calculation> mCalculations;
    int32_t mCalculationCount = -1;
    // The windows' contents; a window count left at 0 is written as their number.
    std::vector<Graph> mGraphs;
    std::vector<std::pair<int32_t, int32_t>> mTableEntries;
    std::vector<int32_t> mTableColumns;
    bool mHasTable = false;
    QStringList mNotes;
    // Written also when it counts no notes.
    bool mHasNotesWindow = false;
    std::vector<Run> mRuns;
    int32_t mRunCount = -1;

    QByteArray Bytes() const;

    // Data identifier of a sensor or timer number's measurement.
    static int32_t Identifier(int32_t number, int32_t measurement) { return number * 65536 + measurement; }
    // Two runs of a temperature sensor (number 1), a type-1 timer (number 2) and a manual column.
    static HandheldFixture TemperatureAndTimer();
    // TemperatureAndTimer with the calculation "F" = "T*1.8+32" over the temperature named "T", a time
    // graph of the temperature and a note.
    static HandheldFixture TemperatureAndCalculation();
    // Every count at 2^31 - 1 over nothing, and a list counting more pairs than it holds.
    static HandheldFixture HostileCounts();
    // Float blocks across a block edge, an internal measurement beside its visible sibling, scaled
    // measurements, text values and a type-6 timer.
    static HandheldFixture BlocksAndLinks();
};
