#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputAdapterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceReplacedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceTypeChangingEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>
#include <cstdint>

class ZDataAdapter;

namespace ZData {
class IDataInfo;
class IDataSource;
class ZDataStatsEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInterpolatedValuesResultArgs;

// Why a bundle's rows changed: the reason of every realignment and of ZBundleDataChangedEventArgs.
enum BundleDataChangeReason : int32_t {
    ReasonUndefined = 0,
    ReasonMeasurementDataChanged = 1,
    ReasonUnitChanged = 2,
    ReasonAlignmentModeChanged = 3,
    ReasonInputAddedRemoved = 4,
    ReasonInputChangedDataConnection = 5,
    ReasonAdapterChanged = 6,
    ReasonFrameModeChanged = 7,
    ReasonUserRequested = 8,
    ReasonBundleOpened = 9,
    ReasonCurveFitComplete = 10
};

// A data bundle as the data model sees it: inputs numbered from 0, each reading one data source in
// one data set, aligned into rows. The data model holds bundles only through this face, so it
// never links the bundles library; the bundle kinds implement it with the rest of their
// operations. Inputs out of range answer false, 0 or an empty value. Events carry the raising
// bundle as sender; a second subscription of the same handler is ignored.
// Threads: main thread only, events raised synchronously on it; except QuerySelection, which
// statistics workers also ask, so implementations answer it under a lock of their own.
class IDataBundle : public ISavable
{
public:
    ~IDataBundle() override = default;

    // Number of aligned rows.
    virtual int GetNumberOfRows() = 0;
    // Data source, data set, source type and unit of the input.
    virtual ZDataToken GetInputToken(int input) = 0;
    virtual IDataSource* GetInputDataSource(int input) = 0;
    // An input has selected ranges.
    virtual bool HasSelection() = 0;
    // Number of the input's selections that the user made (internal ones not counted).
    virtual int GetInputSelectionCount(int input) = 0;
    // The input has an active selection.
    virtual bool HasInputSelectedData(int input) = 0;
    // 1 when rows first to last lie in one range of the selection for the token, else 0; 0 when
    // first or last is -1.
    virtual int QuerySelection(const ZDataToken& token, const QUuid& selection, int first, int last) = 0;
    virtual int GetNumberOfInputs() = 0;
    // Reconnects the input to the token's data source and data set; a token without a data set
    // follows the source's latest data set.
    virtual void SetInput(int input, const ZDataToken& token) = 0;
    // Places the adapter in the input's chain by its rank; the chain then owns it when the adapter
    // says so. A bad input takes nothing and answers the number of inputs.
    virtual int AddInputAdapter(int input, ZDataAdapter* adapter) = 0;
    // Frame mode: 0 off, 1 complete frames, 2 as data is available.
    virtual void SetBurstMode(int mode) = 0;
    virtual int GetBurstMode() = 0;
    // A stored flag (true on creation) that no bundle operation reads.
    virtual void SetAuxiliaryFlag(bool flag) = 0;
    virtual bool GetAuxiliaryFlag() = 0;
    // Lets the inputs start reading; only the first call counts.
    virtual void Open() = 0;

    // What labels show of an input. A bad index, or an input without a source, answers false, null,
    // -1 or an empty text. The answers here read the input's source and token; kinds that know more
    // of their inputs (the data set, the input's own unit) answer themselves.
    virtual bool HasInputDataSource(int input);
    // The input reads a run's data set.
    virtual bool IsInputBackedByDataSet(int input);
    // The repository's source for the EUID of the input's token.
    virtual IDataSource* GetInputRepositoryDataSource(int input);
    // The input's run or trial.
    virtual IDataInfo* GetInputDataInfo(int input);
    // The token's unit, else the source's default unit.
    virtual int32_t GetInputUnitCode(int input);
    // The source's own unit text for the user-defined unit, else the catalog's name of the unit.
    virtual QString GetInputUnitName(int input);
    // Label flags: LabelChannelName appends the channel name where the source knows one,
    // LabelDecorated lets the input's chain decorate the text, LabelSymbol adds the symbol.
    enum InputLabelFlag : int32_t { LabelChannelName = 1, LabelDecorated = 4, LabelSymbol = 8 };
    // The source's label for a naming convention (generic type, short, long, symbol, measurement).
    virtual QString GetInputDisplayName(int input, int32_t convention, int32_t flags);
    // The given text in place of the source's name, with its channel name for LabelChannelName.
    virtual QString GetInputCustomDisplayName(int input, const QString& text, int32_t flags);
    virtual QString GetInputUnitText(int input, int32_t flags);

    ZEvent<IDataBundle&, ZDataBundleDeletedEventArgs&> BundleDeleted;
    ZEvent<IDataBundle&, ZInputUnitChangedEventArgs&> InputSourceUnitChanged;
    ZEvent<IDataBundle&, ZInputUnitChangedEventArgs&> InputUnitChanged;
    ZEvent<IDataBundle&, ZBundleDataChangedEventArgs&> BundleDataChanged;
    ZEvent<IDataBundle&, ZInputDataSetDeletedEventArgs&> InputDataSetDeleted;
    ZEvent<IDataBundle&, ZInputAdapterChangedEventArgs&> InputAdapterChanged;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied1;
    ZEvent<IDataBundle&, ZSelectionUpdatedEventArgs&> SelectionUpdated;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied3;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied4;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied5;
    // One member per raise operation of the bundle base, in the order of its table.
    ZEvent<IDataBundle&, ZProgressEventArgs&> Progress;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetSwitched;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetRestored;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceChanged;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceRemoved;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetChanged;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetRemoved;
    ZEvent<IDataBundle&, ZInputDataSourceDeletedEventArgs&> InputDataSourceDeleted;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceRestored;
    ZEvent<IDataBundle&, ZInputDataSourceTypeChangingEventArgs&> InputDataSourceTypeChanging;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceNotified;
    ZEvent<IDataBundle&, ZInputDataSourceReplacedEventArgs&> InputDataSourceReplaced;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetNotified;
    ZEvent<IDataBundle&, ZDataStatsEventArgs&> StatisticsChanged;
    ZEvent<IDataBundle&, ZInputNumberFormatterChangedEventArgs&> InputNumberFormatterChanged;
    ZEvent<IDataBundle&, ZErrorOptionsChangedEventArgs&> ErrorOptionsChanged;
    ZEvent<IDataBundle&, ZInterpolatedValuesResultArgs&> InterpolatedValues;
};
} // namespace ZData
