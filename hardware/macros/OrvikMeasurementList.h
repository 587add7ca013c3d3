#pragma once
#include <QVector>

#include <cstdint>

class OrvikMeasurement;
class OrvikMeasurementMacro;
struct OrvikTimerEvent;

// A sensor's macros in evaluation order, every macro after the macros it reads, and the block
// processor that runs them over the sensor's raw sample rows. A block goes in parts of at most
// BlockRows rows, each macro stepping through a whole part before the next macro reads what it kept;
// where a macro reads one stepped after it, or looks into another macro's equation, every row goes
// through all macros before the next row instead, so that each sees what it saw before. The macros
// belong to their measurements; the sensor owns the list. While hold is set, pairs collect in the
// sample buffers between blocks. Main thread only (the hardware manager's data poll).
class OrvikMeasurementList
{
public:
    void Clear();
    // The macros of the measurements, ordered, with each equation bound to the macros it names and each
    // calibration set to its reference macro. False when an input names no measurement of the sensor
    // (the list keeps every macro, inputs resolved so far) or when inputs read one another in a circle
    // (the list keeps the macros ordered before it).
    bool BuildMacros(const QVector<OrvikMeasurement*>& measurements);
    // Runs every macro over each whole row of RawRecordSize bytes (a cut-off tail is not decoded); the
    // first row is at firstTime, each next one a period later. A single reading changes the macros'
    // current values but records nothing.
    void ProcessSamples(
        const uint8_t* data, int32_t length, double period, double firstTime, bool singleReading);
    // Runs every macro once for a timing event at its time: the timer tests take it, the kinds that read
    // a raw row have no value, the rest compute as for a row.
    void ProcessTimerEvent(const OrvikTimerEvent& event);
    // The same for each of count events in turn, delivering once after the last.
    void ProcessTimerEvents(const OrvikTimerEvent* events, int32_t count);
    // Whether the macros go through a block row by row (see above).
    bool StepsRowByRow() const { return mRowByRow; }
    // Restarts averaging and every kind's own state (before sampling), and gives an ultrasonic
    // position the sensor's speed of sound.
    void ResetAll();
    // When sampling stops: steps the derivatives until none owes a value, then delivers everything.
    void DrainDerivatives();
    // Whether the rotary positions start again from 0 at every reset.
    void SetRotaryResetsPosition(bool reset);
    bool GetRotaryResetsPosition() const;
    // Makes input the first input of macro, by id too, so that a rebuild keeps it. False, with nothing
    // changed, when macro reads no input or input is macro or reads it: that would be a circle.
    bool RelinkFirstInput(OrvikMeasurementMacro* macro, OrvikMeasurementMacro* input);
    OrvikMeasurementMacro* FindById(int32_t id) const;
    // Bytes of one raw row: the sum of the macros' data sizes.
    int32_t RawRecordSize() const;
    // Bit k of the mask switches off the k-th macro that reads raw data, and every macro that reads a
    // switched-off one; their measurements go to out.
    bool CollectUnavailable(uint32_t mask, QVector<OrvikMeasurement*>& out);
    void SetHold(bool hold);
    bool IsHeld() const { return mHold; }
    void SetSingleReading(bool single);
    // Hands the number to every macro's equation.
    void SetEquationParameter(double value);
    // Adds each zeroable macro's current value to its zero offset.
    bool Zero();
    bool ClearZero();
    const QVector<OrvikMeasurementMacro*>& GetMacros() const { return mMacros; }

private:
    bool OrderMacros(const QVector<OrvikMeasurement*>& measurements);
    // Each macro's place in the raw row and the macros it reads, and whether the list must go row by row.
    void PrepareRows();
    void FlushAll();

    QVector<OrvikMeasurementMacro*> mMacros;
    bool mHold = false;
    bool mRowByRow = false;
};
