#pragma once
#include "CrossPlatform/tables/IExperimentTrialMenuAdvise.h"
#include "CrossPlatform/tables/TrialTableAlignment.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/VNTrialRowMap.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IToolListener.h"

#include <QColor>
#include <QPointer>
#include <QUuid>
#include <QVector>

class QAction;
class QMenu;
class VNTrialContentTable;
class VNTrialHeaderTable;
class VNTrialIndexTable;
class ZTextValue;

namespace ExperimentControls {
class IExperimentControl;
class ZRunEventArgs;
}
namespace ZData {
class IDataMeasurement;
class IRepositoryTrialControl;
class ZRunMovedToTrialEventArgs;
}

// The table display in its trial form: run and trial parameters, their calculations and per-trial
// statistics, one row per run grouped by trial or one row per trial. It keeps the experiment's current
// trial in step with the row the user works in and frames that trial's rows, adds and removes trials,
// filters and sorts the trials it shows in data sets of its own (other displays keep the shared
// order), moves a run to another trial from the context menu and writes the slope tool's value into
// the current cell. Owned by its page item; main thread only.
class VNTrialTable : public VNDataTable, public IExperimentTrialMenuAdvise, public IToolListener
{
    Q_OBJECT
    Q_INTERFACES(IExperimentTrialMenuAdvise IToolListener)
    Q_PROPERTY(ZCommand AddTrial READ GetCommand NOTIFY SignalAddTrial)
    Q_PROPERTY(ZCheckListWithStateType RemoveTrial READ GetRemoveTrial WRITE SetRemoveTrial)
    Q_PROPERTY(ZCommand ShowTrialFilterDialog READ GetCommand NOTIFY SignalShowTrialFilterDialog)
    Q_PROPERTY(ZCommand SortCurrentColumn READ GetCommand NOTIFY SignalSortCurrentColumn)
    Q_PROPERTY(
        QColor SelectedTrialBorderColor READ GetSelectedTrialBorderColor WRITE SetSelectedTrialBorderColor)
    Q_PROPERTY(bool ListenForToolValue READ GetListenForToolValue WRITE SetListenForToolValue)

public:
    static const QString ClassName;
    static constexpr int ColumnCount = 3;
    static const QColor DefaultBorderColor;
    // Order flags.
    static constexpr int FilteredFlag = 1;
    static constexpr int SortedFlag = 2;
    // Groups of the table's private data sets.
    static constexpr int RunSetGroupNumber = -3;
    static constexpr int TrialSetGroupNumber = -4;
    // Texts.
    static constexpr int TitleText = 13554;
    static constexpr int AddTrialText = 13354;
    static constexpr int RemoveTrialText = 13355;
    static constexpr int RemoveTrialTitle = 13393;
    static constexpr int RemoveTrialQuestion = 13394;
    static constexpr int MoveRunMenuText = 13377;

    explicit VNTrialTable(QGraphicsItem* parent = nullptr);
    ~VNTrialTable() override;

    static QObject* Create();
    // Set once a trial table brought its columns (made or loaded); the main window clears it after an
    // experiment was set up and the workbook when it closes, so the next new table starts with them.
    static bool DefaultColumnsMade();
    static void SetDefaultColumnsMade(bool made);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    VNTrialHeaderTable* GetTrialHeader() const { return mHeader; }
    VNTrialContentTable* GetTrialContent() const;
    VNTrialIndexTable* GetTrialIndex() const;
    TrialTableAlignment::Enum GetAlignment() const;
    const VNTrialRowMap& GetRows() const { return mRows; }
    int GetCurrentTrial() const { return mCurrentTrial; }
    int GetOrderFlags() const { return mOrderFlags; }
    const QVector<int>& GetTrialOrder() const { return mTrialOrder; }
    const QUuid& GetRunSetId() const { return mRunSetId; }
    const QUuid& GetTrialSetId() const { return mTrialSetId; }
    int GetContextMenuRun() const { return mContextMenuRun; }
    // The submenu the last context menu offered to move its run, or null.
    QMenu* GetMoveRunMenu() const { return mMoveRunMenu; }

    ZCheckListWithStateType GetRemoveTrial() const;
    void SetRemoveTrial(const ZCheckListWithStateType& value);
    QColor GetSelectedTrialBorderColor() const { return mBorderColor; }
    void SetSelectedTrialBorderColor(const QColor& colour);
    bool GetListenForToolValue() const { return mListenForToolValue; }
    void SetListenForToolValue(bool listen);

    // The first and last row of the current trial; false when there is none or it shows no row.
    bool GetCurrentTrialRows(int& first, int& last) const;
    // The trial rule on top of the framework's: run-parameter cells of a trial without runs stay
    // read-only when the parameter carries no attributes.
    bool IsTrialCellEditable(int row, int column) const;
    // Moves the current cell into the current trial's rows when it lies outside them.
    void KeepCurrentCell();
    // The content section's current cell may have moved: the calculation choices follow its column and
    // its trial becomes the experiment's current trial.
    void OnCurrentCellChanged();

    // Token mapping: a data-parameter token names the data set that suits the layout (the table's own
    // sets once it has sorted or filtered); other tokens stay as they are.
    ZDataToken MapToken(const ZDataToken& token);
    // The token of the parameter's measurement, made by the repository when missing; name receives the
    // measurement's name for data-parameter kinds.
    ZDataToken ParameterToken(const QUuid& parameterId, QString* name);
    // The run-level (or trial-level) set token of a measurement for this table.
    ZDataToken RunSetToken(const QUuid& euid, bool ensureTrialSet);
    ZDataToken TrialSetToken(const QUuid& euid);
    // The table's private sets of the measurement, made when missing and asked; true when the run-level
    // set (and, when needed, the trial-level set) exists.
    bool EnsureMeasurementSets(const QUuid& euid, bool needTrialSet, bool create);
    // The token of the trial-number column that copying adds beside the cells; empty without one.
    ZDataToken TrialNumberExportToken();

    void RebuildRows();

    // VNDataTable
    void RefreshTrialHeader() override;
    void AddContextMenuEntries(QGraphicsSceneContextMenuEvent* event, QList<QObject*>& objects) override;
    ZListType GetInsertTrialCalcColumn() const override { return mCalcChoices; }
    void SetInsertTrialCalcColumn(const ZListType& value) override;
    void Save(QDomElement& parent) override;
    void Load(QDomElement& given) override;
    bool ApplyDroppedData(const QMimeData* data) override;
    void SetItemContent(IWorkbookItemContent* item) override;
    void OnCreatedByUser(const QUuid& pageId) override;
    QString GetOwnerName() const override { return ClassName; }

    // IExperimentTrialMenuAdvise
    void TrialMenuChanged(bool trialsChanged) override;
    // IToolListener
    bool SetToolValue(const QString& formattedValue) override;
    bool SetToolValue(const ZDataValue& value) override;

    // The default columns: the run number (given by the header), a trial parameter and a run parameter.
    void InitializeContent();

signals:
    void SignalAddTrial();
    void SignalShowTrialFilterDialog();
    void SignalSortCurrentColumn();

public slots:
    void SlotUserRequestedNewRunParameterInColumn(int columnIndex);
    void SlotUserRequestedNewTrialParameterInColumn(int columnIndex);
    void SlotUserRequestedNewRunParameterCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialParameterCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialMeanCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialStddevCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialMinCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialMaxCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialCountCalcInColumn(int columnIndex);
    void SlotUserRequestedNewTrialStatisticCalcInColumn(int columnIndex, int funcType);
    void SlotTrialTableAlignmentChanged(
        TrialTableAlignment::Enum newAlignment, TrialTableAlignment::Enum oldAlignment);
    void SlotTrialTableRefreshMergeRules();
    void SlotColumnsRemoved();
    void SlotAddTrial();
    void SlotShowTrialFilterDialog();
    void SlotSortCurrentColumn();
    void SlotInsertTrialStatisticParameterCalculationColumn(int funcType);
    void SlotInsertTrialParameterCalculationColumn();
    void SlotInsertRunParameterCalculationColumn();
    void SlotMoveRunMenuItemTriggered(QAction* action);

protected:
    void AddDataColumn(const ZDataToken& token) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void Subscribe(bool subscribe);
    void OnRunEvent(ExperimentControls::IExperimentControl& control, ExperimentControls::ZRunEventArgs& args);
    void OnRunMoved(ZData::IRepositoryTrialControl& trials, ZData::ZRunMovedToTrialEventArgs& args);
    void OnRunsChanged();
    QVector<int> TrialList() const;
    // The source type of the content column, 0 without a token.
    int ColumnSourceType(int column) const;
    int ColumnCountOfBundle() const;
    ZDataToken ColumnToken(int column) const;
    void RepointColumn(int column, const QUuid& dataSetId);
    void EnsurePrivateSets();
    void ApplyOrder(int flags, const QVector<int>& trials);
    // The table's own sets with its order; with staleSharedSets also the shared sets its columns show
    // that lag behind the rows.
    void RefillPrivateSets(bool staleSharedSets);
    void SetTrialFilterOf(const QUuid& euid, const QUuid& dataSetId, int flags, const QVector<int>& trials);
    void CommitCellEdit();
    void PushDataParameterColumn(int kind, int funcType, int sourceColumn);
    void FillTrialCalcChoices();
    void SetTrialCalcChoicesFor(int column);
    // The single-column selection of a trial-level column; -1 without one.
    int SortableColumn() const;

    int mContextMenuRun = 0;
    int mCurrentTrial = 0;
    QVector<int> mTrialOrder;
    QUuid mRunSetId;
    QUuid mTrialSetId;
    int mOrderFlags = 0;
    VNTrialRowMap mRows;
    QColor mBorderColor;
    VNTrialHeaderTable* mHeader = nullptr;
    IWorkbookItemContent* mContainer = nullptr;
    bool mListenForToolValue = false;
    QMenu* mMoveRunMenu = nullptr;
    ZListType mCalcChoices;
    ExperimentControls::IExperimentControl* mControl = nullptr;
    ZData::IRepositoryTrialControl* mTrials = nullptr;
};
