#pragma once
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportStatisticsSelection.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"

#include <QSize>

class ITableExpressionEditor;
class PropertyCheckListTypeAdapter;
class QGraphicsSceneContextMenuEvent;
class QUndoCommand;
class VNDataHeaderTable;

namespace ZData {
class IDataBundle;
class ZInputDataSourceChangedEventArgs;
class ZSelectionEventArgs;
}

// The table display of a page: one column per measurement and run of its n-column bundle, with the
// header's selectors, row numbers, optional statistics rows and an optional calculation editor strip
// above the header. Every user change becomes an undo command; the settings are properties for the
// panel, tool bar and context menu, and the table saves itself inside the page. The trial table runs
// the same code in trial mode. Owned by its page item; main thread only.
class VNDataTable : public ZDataTable, public IEmbeddableContent, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_PROPERTY(ZCommand InsertColumn READ GetCommand NOTIFY SignalInsertColumn)
    Q_PROPERTY(ZCommand RemoveColumn READ GetCommand NOTIFY SignalRemoveColumn)
    Q_PROPERTY(ZCommand InsertCalculationColumn READ GetCommand NOTIFY SignalInsertCalculationColumn)
    Q_PROPERTY(ZListType InsertTrialCalcColumn READ GetInsertTrialCalcColumn WRITE SetInsertTrialCalcColumn)
    Q_PROPERTY(ZCommand InsertData READ GetCommand NOTIFY SignalInsertData)
    Q_PROPERTY(ZCommand RemoveData READ GetCommand NOTIFY SignalRemoveData)
    Q_PROPERTY(ZCommand IncreasePrecision READ GetCommand NOTIFY SignalIncreasePrecision)
    Q_PROPERTY(ZCommand DecreasePrecision READ GetCommand NOTIFY SignalDecreasePrecision)
    Q_PROPERTY(ZCommand DefaultPrecision READ GetCommand NOTIFY SignalDefaultPrecision)
    Q_PROPERTY(ZCheckListWithStateType Statistics READ GetStatistics WRITE SetStatistics)
    Q_PROPERTY(bool CalculationEditor READ IsCalculationEditorVisible WRITE SetCalculationEditorVisible)
    Q_PROPERTY(bool IndexColumn READ GetIndexColumn WRITE SetIndexColumn)
    Q_PROPERTY(bool TrialIndexColumn READ GetTrialIndexColumn WRITE SetTrialIndexColumn)
    Q_PROPERTY(bool DataHighlight READ GetDataHighlight WRITE SetDataHighlight)
    Q_PROPERTY(ZCommand ClearDataHighlights READ GetCommand NOTIFY SignalClearDataHighlights)
    Q_PROPERTY(ZListType ExcludeData READ GetExcludeData WRITE SetExcludeData)
    Q_PROPERTY(ZListType DeleteData READ GetDeleteData WRITE SetDeleteData)
    Q_PROPERTY(bool LockColumnData READ GetLockColumnData WRITE SetLockColumnData)
    Q_PROPERTY(ZListType DataAlignmentMode READ GetDataAlignmentMode WRITE SetDataAlignmentMode)
    Q_PROPERTY(bool AutoTime READ GetAutoTime WRITE SetAutoTime)
    Q_PROPERTY(int CalcEditorAnimateHeight READ GetCalcEditorAnimateHeight WRITE SetCalcEditorAnimateHeight)
    Q_PROPERTY(ZListType ColumnAlignment READ GetColumnAlignment WRITE SetColumnAlignment)
    Q_PROPERTY(bool ShowHeaderDataSetRow READ GetShowHeaderDataSetRow WRITE SetShowHeaderDataSetRow)

public:
    static const QString ClassName;
    static constexpr int InitialColumnCount = 2;
    static constexpr int InitialRowCount = 10000;
    static constexpr int CalcEditorSlideMilliseconds = 300;
    // The bundle's row alignment (Time_Interleaved) and second alignment setting.
    static constexpr int InitialAlignmentMode = 2;
    static constexpr int InitialAlignmentCursorMode = 2;

    // The calculation editor strip: a graphics widget that also implements ITableExpressionEditor and
    // offers the invokable operations BindCalculationSource(ZDataToken), InsertDataToken(ZDataToken,
    // bool), ClearEditor(), MoveCursorToEnd(), IsModelRangePending() and RunModelRangeDialog(), and
    // the signals CalculationEditAccepted(bool,QString), CalculationEditLostFocus(bool,QString),
    // CalculationEditCancelled() and SizeChanged(QSize). Without a creator the table has no editor;
    // RegisterDisplays installs the calculator's editor.
    using CalculationEditorCreator = QGraphicsWidget* (*)(QGraphicsItem* parent);
    static void SetCalculationEditorCreator(CalculationEditorCreator creator);

    VNDataTable(QGraphicsItem* parent, int initialColumnCount, bool standardMode);
    ~VNDataTable() override;

    static QObject* Create();
    // The token with the run it is shown in: as given, or for a measurement given without a run whose
    // data lie in runs already made, its latest run.
    static ZDataToken InShownRun(const ZDataToken& token);

    ZCommand GetCommand() const { return ZCommand(); }
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    virtual ZListType GetInsertTrialCalcColumn() const { return mTrialCalcColumnChoice; }
    virtual void SetInsertTrialCalcColumn(const ZListType& value) { mTrialCalcColumnChoice = value; }
    virtual void RefreshTrialHeader() { }
    // Called before the context menu opens with the objects it shows; the trial table adds its own.
    virtual void AddContextMenuEntries(QGraphicsSceneContextMenuEvent* event, QList<QObject*>& objects);

    ZCheckListWithStateType GetStatistics() const;
    void SetStatistics(const ZCheckListWithStateType& value);
    const ZTableSupport::StatisticsSelection& GetStatisticsSelection() const { return mStatistics; }
    bool IsCalculationEditorVisible() const;
    void SetCalculationEditorVisible(bool show);
    bool GetIndexColumn() const;
    void SetIndexColumn(bool show);
    bool GetTrialIndexColumn() const;
    void SetTrialIndexColumn(bool show);
    bool GetDataHighlight() const;
    void SetDataHighlight(bool on);
    ZListType GetExcludeData() const;
    void SetExcludeData(const ZListType& value);
    ZListType GetDeleteData() const;
    void SetDeleteData(const ZListType& value);
    bool GetLockColumnData() const;
    void SetLockColumnData(bool lock);
    ZListType GetDataAlignmentMode() const;
    void SetDataAlignmentMode(const ZListType& value);
    bool GetAutoTime() const;
    void SetAutoTime(bool on);
    int GetCalcEditorAnimateHeight() const { return mCalcEditorAnimateHeight; }
    void SetCalcEditorAnimateHeight(int percent);
    ZListType GetColumnAlignment() const;
    void SetColumnAlignment(const ZListType& value);
    bool GetShowHeaderDataSetRow() const;
    void SetShowHeaderDataSetRow(bool show);

    void ShowCalculationEditorForColumn(int column);
    void InsertTokenIntoCalculationEditor(const ZDataToken& token);
    QGraphicsWidget* GetCalculationEditor() const { return mCalculationEditor; }
    PropertyCheckListTypeAdapter* GetStatisticsAdapter() const { return mStatisticsAdapter; }
    VNDataHeaderTable* GetDataHeader() const;
    int GetContextMenuSection() const { return mContextMenuSection; }
    bool IsStandardTable() const { return mIsStandardTable; }

    // ISavable
    void Save(QDomElement& parent) override;
    void Load(QDomElement& given) override;

    // IEmbeddableContent
    void SetCurveFitEditor(QObject*) override { }
    bool ApplyDroppedData(const QMimeData* data) override;
    void PageShown() override { }
    void PageHidden(bool) override { }
    void OnPageRemoved() override { }
    void OnPageInserted() override { }
    void SetRespondToNewDataSets(bool active) override;
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { }
    void SetPageId(const QUuid&) override { }
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override { emit UpdateProperties(true); }
    void ConnectToDataToken(const ZDataToken& token) override;
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent* item) override { mItemContent = item; }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString& sourceId) override;
    void SetIndependentSource(const QString& sourceId) override;
    void BeginPrint() override { BeginPrintLayout(); }
    void EndPrint() override { EndPrintLayout(); }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return ClassName; }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

signals:
    void SignalInsertColumn();
    void SignalInsertUserEnteredColumn();
    void SignalInsertCalculationColumn();
    void SignalRemoveColumn();
    void SignalInsertData();
    void SignalRemoveData();
    void SignalIncreasePrecision();
    void SignalDecreasePrecision();
    void SignalDefaultPrecision();
    void SignalClearDataHighlights();
    void UpdateProperties(bool value) override;
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);

public slots:
    void OnNewCalculationEntered(int columnIndex);
    void UpdateAppearance();

protected slots:
    void UserInsertColumn();
    void UserInsertCalculationColumn();
    void UserInsertUserEnteredColumn() { }
    void UserRemoveColumn();
    void UserInsertData();
    void UserRemoveData();
    void SlotIncreasePrecision();
    void SlotDecreasePrecision();
    void SlotDefaultPrecision();
    void SlotClearDataHighlights();
    void SlotStatisticsCheckListChanged();
    void ShowTableBundleDiagram();
    void OnInsertCalculation(int columnIndex);
    void OnCalculationEditEntered(bool modified, QString text);
    void OnCalculationEditCancelled();
    void OnUserChangedColumnMeasurement(int columnIndex, ZDataToken dataToken);
    void OnUserRequestedNewUserEnteredDataInColumn(int columnIndex);
    void OnUserRequestedNewRTUserEnteredDataInColumn(int columnIndex);
    void OnUserRequestedNewCalculationInColumn(int columnIndex);
    void OnUserRequestedNewUserEnteredDataEntryInColumn(int columnIndex);
    void OnUserRequestedNewCalculationEntryInColumn(int columnIndex);
    void OnCalculationEditSizeChanged(QSize newSize);

protected:
    ZData::IDataBundlenD* CreateDataBundle() override;
    ZDataContentTable* CreateContentTable() override;
    ZIndexTable* CreateIndexTable() override;
    ZDataHeaderTable* CreateHeaderTable() override;
    ZDataStatsTable* CreateStatsTable() override;
    ZDataStatsHeaderTable* CreateStatsHeaderTable() override;
    void OnDataTokenDropped(const ZDataToken& token) override;
    // Shows the token in the first empty column, else in a new column at the end.
    virtual void AddDataColumn(const ZDataToken& token);

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent*) override { }

private:
    void CreateCalculationEditor();
    void RefreshCalculationEditor();
    void LoadColumnIntoEditor(int column);
    void FocusContent();
    void ApplyStatistics();
    void OnContentSelectionChanged(ZTableSection& section);
    void OnContentDataSelectionFinished(ZDataContentTable* content);
    void OnBundleInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnBundleSelection(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    void SubscribeBundle(bool subscribe);
    // The bundle input of the column's content cell, -1 for none.
    int InputOfColumn(int column) const;
    // Once the first two columns hold typed data, the page's displays that show nothing take them.
    void OfferTypedPair();
    QList<int> SelectedColumns() const;
    ITableExpressionEditor* EditorLayout() const;

    ZTableSupport::StatisticsSelection mStatistics;
    ZListType mTrialCalcColumnChoice;
    QGraphicsWidget* mCalculationEditor = nullptr;
    // The frame on the page, set and cleared by it.
    IWorkbookItemContent* mItemContent = nullptr;
    PropertyCheckListTypeAdapter* mStatisticsAdapter = nullptr;
    int mCalcEditorAnimateHeight = 100;
    int mCalcEditorFullHeight = 0;
    bool mAnimateCalcEditor = true;
    int mContextMenuSection = 0;
    bool mIsStandardTable = true;
    QMap<int, QString> mStatisticsToolTips;
};
