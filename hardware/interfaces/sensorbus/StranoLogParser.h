#pragma once
#include <QtGlobal>

// A log file of the datalogger: records of a 16-bit tag, a length (32-bit when bit 15 of the tag is
// set, 16-bit otherwise) and a body, all little-endian. The parser walks the records of the bytes in
// order and tells its reader what each says; times come relative to the file's first time record. A
// record longer than the bytes left is cut to them (with a log line), a body too short for its fields
// is skipped, so any bytes are safe. Not thread-safe; one parser per file.
class StranoLogParser
{
public:
    enum Tag {
        TextTag = 1,
        TimeTag = 2,
        SensorTag = 3,
        PeriodTag = 4,
        ValuesTag = 5,
        FirstParameterTag = 6,
        LastParameterTag = 8,
        RawTag = 0x8001,
    };
    static constexpr int MaxParameters = 16;

    class Reader
    {
    public:
        virtual ~Reader() = default;
        // The file's first time record: the run's start and end in seconds since the loggers' epoch
        // (end 0 when the file does not say).
        virtual void OnRunStart(double, double) { }
        virtual void OnSensor(int) { }
        virtual void OnPeriod(double) { }
        // One computed value of a measurement of the current sensor at the time since the run's start.
        virtual void OnValue(int, double, double) { }
        // The scaled macro parameters of a measurement of the current sensor.
        virtual void OnParameters(int, const double*, int) { }
        virtual void OnRawSamples(const quint8*, int) { }
    };
    struct Result
    {
        int mRecords = 0;
        // A record ran past the bytes and was cut.
        bool mCut = false;
    };

    explicit StranoLogParser(Reader& reader);

    // The one entry point: the records of the first length bytes.
    Result Parse(const quint8* bytes, int length);

private:
    void ReadTime(const quint8* bytes, int length, const quint8* body, int size);
    void ReadValues(const quint8* body, int size);
    void ReadParameters(const quint8* body, int size);

    Reader& mReader;
    bool mStarted = false;
    double mStart = 0.0;
    double mRelative = 0.0;
};
