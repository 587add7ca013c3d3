// ZDataBundleFFT: what the bundle hands to its time-series bundle, and the time series' events raised
// again as the bundle's own.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

// Passes the input, source and selection operations of the FFT bundle on to the time-series bundle
// it owns, so selections and sources belong to the samples and not to the spectrum. Each call
// first tests mTimeSeriesBundle, since the bundle can exist without a time series. Without one,
// setters do nothing, getters give a neutral answer, and a small group falls back to the
// implementation in ZDataBundle. The written-out methods come first, and the uniform ones are
// generated by three macros, one for each way of treating a null time series. No state is changed
// here apart from what the called bundle changes.
void ZDataBundleFFT::MakeSelectAllSelections(ZSelection& x, ZSelection& y)
{
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->MakeSelectAllSelections(x, y);
}

void ZDataBundleFFT::MakeValueSelections(int columnA, const ZDataValue& lowA, const ZDataValue& highA,
    ZSelection& x, int columnB, const ZDataValue& lowB, const ZDataValue& highB, ZSelection& y)
{
    // Without a time series x and y keep whatever the caller put in them, so a caller must not
    // take them for fresh selections.
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->MakeValueSelections(columnA, lowA, highA, x, columnB, lowB, highB, y);
}

void ZDataBundleFFT::SetSelections(int columnA, const ZSelection& x, int columnB, const ZSelection& y, bool)
{
    // The force argument is left unnamed and false is passed on, so a caller's force has no effect
    // on the time series.
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->SetSelections(columnA, x, columnB, y, false);
}

void ZDataBundleFFT::RemoveSelections(const QUuid& xId, const QUuid& yId)
{
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->RemoveSelections(xId, yId);
}

void ZDataBundleFFT::RemoveSelection(const ZSelection& selection)
{
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->RemoveSelection(selection);
}

bool ZDataBundleFFT::HasInputSelectedData(int input)
{
    // The one query here that is answered by the base even when a time series exists. The time
    // series only gates it: without one the answer is false and the base is not asked.
    return mTimeSeriesBundle && ZDataBundle::HasInputSelectedData(input);
}

namespace {
using FFTSelectedRanges = QVector<QPair<int, int>>;
}

// Defines a getter that returns the time series' answer, or none without one. params and args
// carry their own parentheses, which keeps their commas from splitting the macro arguments. A
// result type has no such protection, which is why QVector<QPair<int, int>> goes through the alias
// FFTSelectedRanges.
#define Z_FFT_HANDED(result, name, params, args, none)                                                       \
    result ZDataBundleFFT::name params                                                                       \
    {                                                                                                        \
        return mTimeSeriesBundle ? mTimeSeriesBundle->name args : none;                                      \
    }
// The form for methods without a result: a null time series turns the call into a no-op, and the
// caller is not told.
#define Z_FFT_HANDED_VOID(name, params, args)                                                                \
    void ZDataBundleFFT::name params                                                                         \
    {                                                                                                        \
        if (mTimeSeriesBundle)                                                                               \
            mTimeSeriesBundle->name args;                                                                    \
    }
// The fallback names ZDataBundle explicitly, which makes it a non-virtual call. An unqualified
// call would come back to this same override and recurse without end.
#define Z_FFT_HANDED_OR_BASE(result, name, params, args)                                                     \
    result ZDataBundleFFT::name params                                                                       \
    {                                                                                                        \
        return mTimeSeriesBundle ? mTimeSeriesBundle->name args : ZDataBundle::name args;                    \
    }

// The last argument of a Z_FFT_HANDED entry is the answer without a time series: 0, false, nullptr
// or an empty object. Arguments are handed on in the order of the signature, and that order
// differs between methods: IsIndexSelected takes the index before the input. A new entry also
// needs its override declared in the header.
Z_FFT_HANDED(int, GetAlignmentMode, (), (), 0)
Z_FFT_HANDED_VOID(SetAlignmentMode, (int mode), (mode))
Z_FFT_HANDED(bool, IsAnyInputCollecting, (), (), false)
Z_FFT_HANDED(bool, IsAnyInputInReplay, (), (), false)
Z_FFT_HANDED_VOID(ClearInput, (int input), (input))
Z_FFT_HANDED(bool, SetInputAdapter, (int input, const ZAdapterSetting& setting), (input, setting), false)
Z_FFT_HANDED_VOID(SetInputDataSource, (int input, const QUuid& sourceId), (input, sourceId))
Z_FFT_HANDED_VOID(SetInputDataSet, (int input, const QUuid& dataSetId), (input, dataSetId))
Z_FFT_HANDED_VOID(UnlockInput, (int input), (input))
Z_FFT_HANDED_VOID(LockInput, (int input), (input))
Z_FFT_HANDED(bool, IsInputTracking, (int input), (input), false)
Z_FFT_HANDED_VOID(SetInputTrackingMode, (int input, int mode), (input, mode))
Z_FFT_HANDED(int, GetInputTrackingMode, (int input), (input), 0)
Z_FFT_HANDED_VOID(SetAllInputTrackingMode, (int mode), (mode))
Z_FFT_HANDED(int, GetAllInputTrackingMode, (), (), 0)
Z_FFT_HANDED(bool, HasInputDataSource, (int input), (input), false)
Z_FFT_HANDED(bool, IsInputConnected, (int input), (input), false)
Z_FFT_HANDED(ZDataToken, GetInputGenericToken, (int input, bool resolve), (input, resolve), ZDataToken())
Z_FFT_HANDED(ZDataToken, GetInputToken, (int input), (input), ZDataToken())
Z_FFT_HANDED(ZData::ISensorMeasurement*, GetInputSensorMeasurement, (int input), (input), nullptr)
Z_FFT_HANDED(ZData::IDataMeasurement*, GetInputMeasurement, (int input), (input), nullptr)
Z_FFT_HANDED(ZData::IDataSource*, GetInputDataSource, (int input), (input), nullptr)
Z_FFT_HANDED(ZData::IDataRead*, GetInputDataRead, (int input), (input), nullptr)
Z_FFT_HANDED_VOID(SetSelectionSetId, (const QUuid& setId), (setId))
Z_FFT_HANDED(ZSelection, SelectAll, (int input), (input), ZSelection())
Z_FFT_HANDED(ZSelection, SelectValueRange, (int input, const ZDataValue& from, const ZDataValue& to),
    (input, from, to), ZSelection())
Z_FFT_HANDED(
    ZSelection, SelectIndexRange, (int input, int first, int last), (input, first, last), ZSelection())
Z_FFT_HANDED_VOID(
    UpdateSelection, (int input, const ZSelection& selection, int flags), (input, selection, flags))
Z_FFT_HANDED_VOID(DeleteSelection, (const QUuid& selectionId), (selectionId))
Z_FFT_HANDED(bool, HasSelection, (), (), false)
Z_FFT_HANDED(int, GetInputSelectedRangeCount, (int input), (input), 0)
Z_FFT_HANDED(FFTSelectedRanges, GetInputSelectedRanges, (int input), (input), FFTSelectedRanges())
Z_FFT_HANDED(bool, IsIndexSelected, (int index, int input), (index, input), false)
Z_FFT_HANDED(QUuid, GetSelectionSetId, (), (), QUuid())
Z_FFT_HANDED_VOID(SetBurstMode, (int mode), (mode))
Z_FFT_HANDED(int, GetBurstMode, (), (), 0)
Z_FFT_HANDED_OR_BASE(int, SetAllInputLocked, (bool locked), (locked))
Z_FFT_HANDED_OR_BASE(ZNumberFormatter, GetInputNumberFormatter, (int input), (input))
Z_FFT_HANDED_OR_BASE(ZNumberFormatter, GetInputSourceNumberFormatter, (int input), (input))
Z_FFT_HANDED_OR_BASE(bool, IsInputUsingDefaultNumberFormat, (int input), (input))

void ZDataBundleFFT::SetInputNumberFormatter(int input, const ZNumberFormatter& formatter)
{
    // Exactly one side receives the formatter. GetInputNumberFormatter picks its side by the same
    // test, so a formatter set while there is no time series is kept by the base and is not the
    // one read once a time series exists.
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->SetInputNumberFormatter(input, formatter);
    else
        ZDataBundle::SetInputNumberFormatter(input, formatter);
}

void ZDataBundleFFT::ResetInputNumberFormatter(int input)
{
    // Resets the side that SetInputNumberFormatter would write to at this moment; the other side
    // keeps its formatter.
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->ResetInputNumberFormatter(input);
    else
        ZDataBundle::ResetInputNumberFormatter(input);
}
