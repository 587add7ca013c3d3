#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

// The data cells of the table display: the framework's content section with its edit and data
// commands as command properties (with menu metadata), each run through the undo stack; the clipboard
// target while it has the focus; undoable cell edits and data highlights; a confirmation before rows
// of recorded columns are removed; requests for a new user-entered data set or calculation when the
// user starts typing in an empty column; and its column layout saved with the table. Owned by its
// table display; the bundle is not owned. GUI thread only.
class VNDataContentTable : public ZDataContentTable
{
    Q_OBJECT
    Q_PROPERTY(ZCommand Cut READ GetCommand NOTIFY SignalCut)
    Q_PROPERTY(ZCommand Copy READ GetCommand NOTIFY SignalCopy)
    Q_PROPERTY(ZCommand Paste READ GetCommand NOTIFY SignalPaste)
    Q_PROPERTY(ZCommand Clear READ GetCommand NOTIFY SignalClear)
    Q_PROPERTY(ZCommand InsertData READ GetCommand NOTIFY SignalInsertData)
    Q_PROPERTY(ZCommand RemoveData READ GetCommand NOTIFY SignalRemoveData)
    Q_PROPERTY(ZCommand ExcludeValues READ GetCommand NOTIFY SignalExcludeValues)
    Q_PROPERTY(ZCommand IncludeValues READ GetCommand NOTIFY SignalIncludeValues)
    Q_PROPERTY(ZCommand SetDataSelection READ GetCommand NOTIFY SignalSetDataSelection)
    Q_PROPERTY(ZCommand ClearDataSelection READ GetCommand NOTIFY SignalClearDataSelection)

public:
    // Texts of the commands and of the removal warning.
    static constexpr int ClearCellsText = 11638;
    static constexpr int PasteText = 11639;
    static constexpr int ExcludeText = 11580;
    static constexpr int IncludeText = 11581;
    static constexpr int InsertDataText = 11631;
    static constexpr int RemoveDataText = 11632;
    static constexpr int RemoveSensorRowsText = 11642;

    VNDataContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle, bool showDataCommandsInMenus);

    ZCommand GetCommand() const { return ZCommand(); }
    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    bool ConfirmRemoveData(const QString& title) override;
    void SetDataSelectionMode(bool on) override;

    // The column layout: one "Column" element per column.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    void SignalCut();
    void SignalCopy();
    void SignalPaste();
    void SignalClear();
    void SignalCutAvailable(bool yes);
    void SignalCopyAvailable(bool yes);
    void SignalPasteAvailable(bool yes);
    void SignalClearDataSelection();
    void SignalSetDataSelection();
    void SignalExcludeValues();
    void SignalIncludeValues();
    void SignalInsertData();
    void SignalRemoveData();
    void UserRequestedNewUserEnteredDataEntryInColumn(int columnIndex);
    void UserRequestedNewCalculationEntryInColumn(int columnIndex);

private slots:
    void SlotCut();
    void SlotCopy();
    void SlotPaste();
    void SlotClear();
    void SlotClearDataSelection();
    void SlotSetDataSelection();
    void SlotExcludeValues();
    void SlotIncludeValues();
    void SlotInsertData();
    void SlotRemoveData();

protected:
    QUndoCommand* CreateClearSelectionCommand() override;
    void OnSelectionChanged() override;
    QUndoCommand* CreateSetCellTextCommand(
        const ZTableSupport::Cell& cell, const QString& oldText, const QString& newText) override;

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void EmitAvailability();
    // The current cell's column shows no data source (no current cell counts as empty).
    bool IsCurrentColumnEmpty() const;
    int CurrentColumn() const;

    bool mShowDataCommandsInMenus;
    bool mDataSelectionCommandPushed = false;
};
