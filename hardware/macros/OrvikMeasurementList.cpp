/*
 * Runs a sensor's macros over blocks of raw rows or timer events. Building resolves input ids to
 * pointers, orders the macros so that inputs come before their readers, and works out where each
 * macro's bytes lie in a row. Processing then goes either row by row through all macros, or macro
 * by macro over runs of rows, which needs each source to be stepped before its reader. Both ways
 * pass their state through one shared block, and the sample buffers are flushed at the end unless
 * a hold is on.
 */
#include "hardware/macros/OrvikMeasurementList.h"

#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/OrvikMacroDerivative.h"
#include "hardware/macros/OrvikMacroOpInput.h"
#include "hardware/macros/OrvikMacroRotaryPos.h"
#include "hardware/macros/OrvikMacroUSoundPos.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <algorithm>
#include <limits>

// The list holds plain pointers, so clearing it deletes no macro.
void OrvikMeasurementList::Clear()
{
    mMacros.clear();
    mRowByRow = false;
}

// Derives offsets, sources and the processing mode from the current order and links, so it must
// run again after either changes.
void OrvikMeasurementList::PrepareRows()
{
    mRowByRow = false;
    int64_t offset = 0;
    for (int at = 0; at < mMacros.size(); ++at) {
        OrvikMeasurementMacro* macro = mMacros[at];
        // Data sizes 2, 0 and 4 give the offsets 0, 2 and 2 in a row of 6 bytes. The sum is kept
        // in 64 bits and capped so the cast cannot overflow.
        macro->mRowOffset
            = static_cast<int32_t>(std::min<int64_t>(offset, std::numeric_limits<int32_t>::max()));
        offset += macro->GetDataSize();
        QVector<OrvikMeasurementMacro*> sources = macro->mInputs;
        const OrvikMacroCalc* equation = macro->GetEquation();
        if (equation) {
            for (const OrvikMacroOpInput* input : equation->GetInputs())
                sources.append(input->GetBoundMacro());
            // Such an equation looks into another macro as it is at this very row.
            mRowByRow = mRowByRow || equation->ReadsMacroState();
        }
        if (const OrvikPolynomialCalSet* set = macro->GetCalibrationSet())
            sources.append(set->GetReferenceMacro());
        macro->mRowSources.clear();
        for (OrvikMeasurementMacro* source : qAsConst(sources)) {
            // The source list ends up without nulls, the macro itself or duplicates.
            if (!source || source == macro || macro->mRowSources.contains(source))
                continue;
            macro->mRowSources.append(source);
            // A macro that reads one stepped after it reads that one's previous row: only row by row
            // do both see what they saw.
            const int sourceAt = mMacros.indexOf(source);
            // A source missing from the list counts like one stepped later, since no run of its
            // rows is ready to read.
            mRowByRow = mRowByRow || sourceAt < 0 || sourceAt > at;
        }
    }
}

bool OrvikMeasurementList::BuildMacros(const QVector<OrvikMeasurement*>& measurements)
{
    const bool built = OrderMacros(measurements);
    // Runs even when ordering failed, so the offsets match whatever the list then holds.
    PrepareRows();
    return built;
}

// Returns false when an input id is unknown, leaving the list in measurement order, or when macros
// wait on each other in a ring, leaving just the ones that could be ordered.
bool OrvikMeasurementList::OrderMacros(const QVector<OrvikMeasurement*>& measurements)
{
    mMacros.clear();
    for (OrvikMeasurement* measurement : measurements) {
        OrvikMeasurementMacro* macro = measurement ? measurement->GetMacro() : nullptr;
        if (!macro)
            continue;
        mMacros.append(macro);
        if (OrvikMacroCalc* equation = macro->GetEquation()) {
            // The ids must be taken before the loop below turns ids into pointers.
            macro->TakeEquationInputIds();
            equation->BindInputs();
        }
    }
    // A separate loop, because FindById searches mMacros and an input may come later in the
    // measurements than its reader.
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        macro->mInputs.clear();
        for (int32_t id : qAsConst(macro->mInputIds)) {
            OrvikMeasurementMacro* input = FindById(id);
            if (!input)
                return false;
            macro->mInputs.append(input);
        }
        if (OrvikPolynomialCalSet* set = macro->GetCalibrationSet())
            set->SetReferenceMacro(FindById(set->GetReferenceMeasurementId()));
    }
    // Readiness is tested against this copy while mMacros is rebuilt in step order.
    const QVector<OrvikMeasurementMacro*> all = mMacros;
    mMacros.clear();
    for (OrvikMeasurementMacro* macro : all) {
        // Macros that wait for nothing go first and keep their relative order, which also settles
        // the order of their bytes in a row.
        macro->mOrdered = macro->mInputs.isEmpty() && !macro->GetCalibrationSet();
        if (macro->mOrdered)
            mMacros.append(macro);
    }
    // A pass that can still make progress places at least one macro, so as many passes as macros
    // are enough. For C reading B and B reading A, listed C, B, A: A is placed above, B in the
    // first pass and C in the second.
    for (int pass = 0; pass < all.size(); ++pass) {
        if (mMacros.size() == all.size())
            return true;
        for (OrvikMeasurementMacro* macro : all) {
            if (macro->mOrdered)
                continue;
            bool ready = true;
            for (const OrvikMeasurementMacro* input : qAsConst(macro->mInputs))
                ready = ready && (input == macro || input->mOrdered);
            const OrvikPolynomialCalSet* set = macro->GetCalibrationSet();
            const OrvikMeasurementMacro* reference = set ? set->GetReferenceMacro() : nullptr;
            // A calibration set without a resolved reference does not hold its macro back.
            ready = ready && (!reference || reference->mOrdered);
            if (ready) {
                macro->mOrdered = true;
                mMacros.append(macro);
            }
        }
    }
    return mMacros.size() == all.size();
}

void OrvikMeasurementList::ProcessSamples(
    const uint8_t* data, int32_t length, double period, double firstTime, bool singleReading)
{
    OrvikMeasurementMacro::Block& block = OrvikMeasurementMacro::CurrentBlock();
    block.mTime = firstTime;
    block.mPeriod = period;
    block.mSingleReading = singleReading;
    // A row is no timing event: the timer tests must not take the last one again.
    block.mTimerEvent = nullptr;
    block.mEvents = nullptr;
    if (singleReading)
        SetSingleReading(true);
    // Null or empty data steps nothing, but the flush below still takes place.
    if (data && length > 0) {
        const int32_t recordSize = RawRecordSize();
        // A row that reads no bytes would repeat for ever: such a list runs over one row.
        const int32_t rows = recordSize > 0 ? length / recordSize : 1;
        if (mRowByRow) {
            for (int32_t row = 0; row < rows; ++row) {
                // Each row starts at its own offset, so no macro's reading can stray outside the block.
                block.mCursor = data + static_cast<std::ptrdiff_t>(row) * recordSize;
                // Computed from the row number rather than added up, so rounding errors do not
                // build up over a long block.
                block.mTime = firstTime + row * period;
                for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
                    macro->mTime = block.mTime;
                    macro->Step();
                }
            }
        } else {
            block.mRows = data;
            block.mRecordSize = recordSize;
            block.mFirstTime = firstTime;
            // Each macro finishes its rows of this run before the next macro starts, and the run
            // length limits how many rows are in work at once.
            for (int32_t first = 0; first < rows; first += OrvikMeasurementMacro::BlockRows) {
                block.mFirstRow = first;
                const int32_t count = std::min(rows - first, OrvikMeasurementMacro::BlockRows);
                for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
                    macro->StepRows(count);
            }
            // Leaves the shared time at the last row, as the row-by-row path does.
            if (rows > 0)
                block.mTime = firstTime + (rows - 1) * period;
            // The rows belong to the caller, so no pointer to them is kept in the block.
            block.mRows = nullptr;
        }
    }
    if (!mHold)
        FlushAll();
    if (singleReading) {
        // Ends after the flush, so the next call starts in normal mode.
        SetSingleReading(false);
        block.mSingleReading = false;
    }
}

void OrvikMeasurementList::ProcessTimerEvent(const OrvikTimerEvent& event)
{
    ProcessTimerEvents(&event, 1);
}

// The events must stay alive during the call; the block points into the caller's array and is
// cleared before the flush.
void OrvikMeasurementList::ProcessTimerEvents(const OrvikTimerEvent* events, int32_t count)
{
    OrvikMeasurementMacro::Block& block = OrvikMeasurementMacro::CurrentBlock();
    if (mRowByRow) {
        for (int32_t at = 0; at < count; ++at) {
            const OrvikTimerEvent& event = events[at];
            block.mTimerEvent = &event;
            block.mTime = event.mTime;
            for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
                macro->mTime = event.mTime;
                // An event carries no row to read.
                if (macro->HasRawData())
                    macro->mHasValue = false;
                else
                    macro->Step();
            }
        }
    } else {
        for (int32_t first = 0; first < count; first += OrvikMeasurementMacro::BlockRows) {
            // Moved along with each run, so the macros count events from 0 within it.
            block.mEvents = events + first;
            const int32_t part = std::min(count - first, OrvikMeasurementMacro::BlockRows);
            for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
                macro->StepEvents(part);
        }
        if (count > 0)
            block.mTime = events[count - 1].mTime;
        block.mEvents = nullptr;
    }
    block.mTimerEvent = nullptr;
    if (!mHold)
        FlushAll();
}

namespace {
// The ultrasonic position and the sensor's speed of sound, by measurement id.
constexpr int32_t PositionMeasurementId = 1;
constexpr int32_t SpeedOfSoundMeasurementId = 100;
} // namespace

void OrvikMeasurementList::ResetAll()
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        macro->ResetAveraging();
        macro->Reset();
    }
    // The cast gives null for a missing macro as well as for one of another type; P0 then stays as
    // it was.
    auto* position = dynamic_cast<OrvikMacroUSoundPos*>(FindById(PositionMeasurementId));
    const OrvikMeasurementMacro* speed = FindById(SpeedOfSoundMeasurementId);
    if (position && speed)
        position->SetParam(0, speed->GetValue());
}

// Empties the derivative windows at the end of a run, stepping all derivatives in rounds until a
// round produces nothing.
void OrvikMeasurementList::DrainDerivatives()
{
    QVector<OrvikMacroDerivative*> derivatives;
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        if (auto* derivative = dynamic_cast<OrvikMacroDerivative*>(macro))
            derivatives.append(derivative);
    }
    // Each step shortens every window, so the loop ends.
    bool produced = !derivatives.isEmpty();
    while (produced) {
        // Values from the round before must not pass for new ones.
        for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
            macro->mHasValue = false;
        produced = false;
        for (OrvikMacroDerivative* derivative : qAsConst(derivatives))
            produced = derivative->DrainStep() || produced;
    }
    FlushAll();
}

void OrvikMeasurementList::SetRotaryResetsPosition(bool reset)
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        if (auto* rotary = dynamic_cast<OrvikMacroRotaryPos*>(macro))
            rotary->SetResetPosition(reset);
    }
}

// Answers with the flag of the first rotary macro, which stands for all after
// SetRotaryResetsPosition; false when there is none.
bool OrvikMeasurementList::GetRotaryResetsPosition() const
{
    for (OrvikMeasurementMacro* macro : mMacros) {
        if (auto* rotary = dynamic_cast<OrvikMacroRotaryPos*>(macro))
            return rotary->GetResetPosition();
    }
    return false;
}

namespace {
// Whether macro reads target, directly or through its inputs.
bool ReadsMacro(const OrvikMeasurementMacro* macro, const OrvikMeasurementMacro* target,
    QVector<const OrvikMeasurementMacro*>& seen)
{
    if (macro == target)
        return true;
    // Macros already visited are not followed again, so the search ends even if the inputs form a
    // ring.
    if (seen.contains(macro))
        return false;
    seen.append(macro);
    for (const OrvikMeasurementMacro* input : macro->GetInputs()) {
        if (ReadsMacro(input, target, seen))
            return true;
    }
    return false;
}
} // namespace

bool OrvikMeasurementList::RelinkFirstInput(OrvikMeasurementMacro* macro, OrvikMeasurementMacro* input)
{
    if (!macro || !input || macro->mInputs.isEmpty() || macro->mInputIds.isEmpty())
        return false;
    QVector<const OrvikMeasurementMacro*> seen;
    // Refuses a link that would make the macro read itself: if B reads A, then A cannot take B as
    // its input, nor can A take A.
    if (ReadsMacro(input, macro, seen))
        return false;
    macro->mInputs[0] = input;
    // The id changes with the pointer, because a later build makes the links from the ids again.
    macro->mInputIds[0] = input->GetMeasurementId();
    // The step order is not changed here, so a new input that is stepped later switches the list
    // to row by row.
    PrepareRows();
    return true;
}

// The first match in list order wins if an id occurs twice; null when there is none.
OrvikMeasurementMacro* OrvikMeasurementList::FindById(int32_t id) const
{
    for (OrvikMeasurementMacro* macro : mMacros) {
        if (macro->GetMeasurementId() == id)
            return macro;
    }
    return nullptr;
}

// The sum of the same sizes that PrepareRows turns into offsets, so each offset lies within this
// length.
int32_t OrvikMeasurementList::RawRecordSize() const
{
    int64_t size = 0;
    for (const OrvikMeasurementMacro* macro : mMacros)
        size += macro->GetDataSize();
    return static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
}

// Uses the macros' has-value flags as working marks, so their state from the last row is lost.
bool OrvikMeasurementList::CollectUnavailable(uint32_t mask, QVector<OrvikMeasurement*>& out)
{
    out.clear();
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
        macro->mHasValue = true;
    int raw = 0;
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        if (!macro->HasRawData())
            continue;
        // Bit n stands for the n-th raw macro in list order. The limit comes first because
        // shifting a 32-bit value by 32 is undefined; raw macros past it stay available.
        if (raw < 32 && (mask & (1u << raw))) {
            macro->mHasValue = false;
            out.append(macro->GetMeasurement());
        }
        ++raw;
    }
    // One pass carries a gap through whole chains when inputs stand before their readers. With
    // mask 2 the second raw macro is listed, then whatever reads it.
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        if (macro->mInputs.isEmpty())
            continue;
        for (const OrvikMeasurementMacro* input : qAsConst(macro->mInputs)) {
            if (!input->HasValue()) {
                macro->mHasValue = false;
                out.append(macro->GetMeasurement());
                break;
            }
        }
    }
    return true;
}

// Releasing the hold flushes what the processing calls left in the buffers.
void OrvikMeasurementList::SetHold(bool hold)
{
    mHold = hold;
    if (!hold)
        FlushAll();
}

void OrvikMeasurementList::SetEquationParameter(double value)
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
        macro->SetEquationParameter(value);
}

void OrvikMeasurementList::SetSingleReading(bool single)
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
        macro->SetSingleReading(single);
}

bool OrvikMeasurementList::Zero()
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros)) {
        if (macro->GetLinearConversion())
            macro->SetZeroOffset(
                macro->GetZeroOffset() + (macro->IsInverted() ? -macro->GetValue() : macro->GetValue()));
    }
    return true;
}

bool OrvikMeasurementList::ClearZero()
{
    // Covers macros without a linear conversion too, which Zero leaves alone.
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
        macro->SetZeroOffset(0.0);
    return true;
}

void OrvikMeasurementList::FlushAll()
{
    for (OrvikMeasurementMacro* macro : qAsConst(mMacros))
        macro->GetSampleBuffer().Flush(true);
}
