#pragma once
#include "CrossPlatform/tables/TrialTableAlignment.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"

#include <QVector>

#include <cstdint>

class QSignalMapper;
class VNTrialTable;

// The column header of a trial table: one selector row (measurement selectors only), the row layout
// worked out from the kinds of source its columns show, the run- and trial-parameter choices in the
// selectors' menus, and every token it is given mapped to the data set that suits the layout. The
// first column starts on the run number. Owned by the trial table; the bundle is not owned. GUI thread.
class VNTrialHeaderTable : public VNDataHeaderTable
{
    Q_OBJECT

public:
    // The selector naming convention under which the parameter choices are offered.
    static constexpr int ParameterNamingConvention = 8;
    static constexpr int RunParameterType = 1014;
    static constexpr int TrialParameterType = 1015;
    static constexpr int RunCalculationType = 1016;
    static constexpr int TrialCalculationType = 1017;
    static constexpr int SensorType = 1000;

    static bool IsRunLevel(int sourceType)
    {
        return sourceType == RunParameterType || sourceType == RunCalculationType;
    }
    static bool IsTrialLevel(int sourceType)
    {
        return sourceType == TrialParameterType || sourceType == TrialCalculationType;
    }
    static bool IsDataParameter(int sourceType)
    {
        return sourceType >= RunParameterType && sourceType <= TrialCalculationType;
    }

    VNTrialHeaderTable(QGraphicsItem* parent, ZData::IDataBundle* bundle);
    ~VNTrialHeaderTable() override;

    void SetTable(VNTrialTable* table) { mTable = table; }
    VNTrialTable* GetTable() const { return mTable; }

    TrialTableAlignment::Enum GetAlignment() const { return mAlignment; }
    const QVector<int32_t>& GetColumnKinds() const { return mColumnKinds; }
    // The source type the column shows, 0 without a token.
    int GetColumnKind(int column) const { return mColumnKinds.value(column, 0); }
    void RefreshColumnKinds();
    // Stores the layout of the present columns and announces it; the run-and-trial layout is announced
    // every time so that its merges are made again.
    void UpdateAlignment();
    // Some column other than this one shows a run parameter or its calculation.
    bool OtherColumnShowsRunLevel(int column) const;
    bool IsFirstColumnPending() const { return mFirstColumnPending; }
    // Once per header, when it has its table: column 0 shows the run number unless the workspace is
    // loading an experiment.
    void ApplyFirstColumnDefault();
    // Whether the column's selector marks its parameter as one the user made.
    bool HasUserParameterMark(int column) const;

    void CreateColumnSelectors(int column) override;
    ZDataSelectorGraphicsItem* CreateMeasurementSelector() override;
    void OnDataTokenDropped(const ZDataToken& token, int column, bool replace) override;
    void OnColumnsDropped(int first, int last, int target) override;
    void OnColumnsRemoved(int position, int count) override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    void SetColumnMemento(const ZTableSupport::ColumnMemento& memento) override;
    void Load(QDomElement& element) override;

signals:
    void UserRequestedNewRunParameterInColumn(int columnIndex);
    void UserRequestedNewTrialParameterInColumn(int columnIndex);
    void UserRequestedNewRunParameterCalcInColumn(int columnIndex);
    void UserRequestedNewTrialParameterCalcInColumn(int columnIndex);
    void UserRequestedNewTrialMeanCalcInColumn(int columnIndex);
    void UserRequestedNewTrialStddevCalcInColumn(int columnIndex);
    void UserRequestedNewTrialMinCalcInColumn(int columnIndex);
    void UserRequestedNewTrialMaxCalcInColumn(int columnIndex);
    void UserRequestedNewTrialCountCalcInColumn(int columnIndex);
    void SignalTrialTableAlignmentChanged(
        TrialTableAlignment::Enum newAlignment, TrialTableAlignment::Enum oldAlignment);
    void SignalTrialTableRefreshMergeRules();
    void SignalColumnsRemoved();

public slots:
    void SlotPopulateDataParameterSelectorMenu(ZDataSelectorGraphicsItem* selector, QMenu* menu);
    void SlotUserRequestParameterChange(IDataSelector* selector, QString paramID) override;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    enum Request {
        RunParameter,
        TrialParameter,
        RunCalculation,
        TrialCalculation,
        Mean,
        Stddev,
        Min,
        Max,
        Count,
        RequestCount
    };

    QAction* AddRequestAction(QMenu* menu, QAction* before, const QString& text, Request request, int column);
    ZDataToken MapToken(const ZDataToken& token) const;
    void SetUserParameterMark(int column, bool mark);
    static bool ParameterMarkOf(const QUuid& parameterId);

    void OnInputDataSourceDisconnected(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);

    ZData::IDataBundle* mTrialBundle = nullptr;
    QSignalMapper* mMappers[RequestCount] = {};
    bool mFirstColumnPending = true;
    TrialTableAlignment::Enum mAlignment = TrialTableAlignment::None;
    VNTrialTable* mTable = nullptr;
    QVector<int32_t> mColumnKinds;
};
