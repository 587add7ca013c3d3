#pragma once
#include "CrossPlatform/datapanel/INotification.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"

class DataTreeWidgetItem;

// The selector of a data panel source row: it names the source with its unit, renames it in place as
// an undo step after the naming checks, and turns a unit choice into an undoable change of the
// source's default unit. Its display settings are written through to the source. As the editor of a
// row it gives the row its text back when it closes; the row tells it when it dies first. Main thread
// only.
class DefaultUnitDataSelector : public ZDataSelector, public ZData::IDataBundleOwner, public INotification
{
    Q_OBJECT
public:
    // Copies the model's editing and display settings and its margins.
    DefaultUnitDataSelector(DataTreeWidgetItem* row, ZDataSelector* model, QWidget* parent);
    DefaultUnitDataSelector(DataTreeWidgetItem* row, QWidget* parent);
    ~DefaultUnitDataSelector() override;

    DataTreeWidgetItem* GetAssociatedTreeItem() const { return mRow; }
    // An editor closing: its row shows the selector's text again, as name and plain tool tip. False
    // without a row.
    bool GiveTextBackToRow();
    bool IsNameEditing() const { return mNameEditing; }

    // INotification: the row is going away.
    void Notify() override;

    // IDataBundleOwner.
    QString GetOwnerName() const override { return QStringLiteral("DefaultUnitDataSelector"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    // The button text and its tool tip, without laying the selector out again.
    void SetDisplayText(const QString& text) override;
    QString BuildLabel(ZData::IDataSource* source, bool withUnits) const override;
    QRect GetUnitRect() const override;

    // Written through to the source as well.
    void SetShowMeasurementSymbol(bool show) override;
    void SetShowName(int convention) override;
    void SetShowUnits(bool show) override;

signals:
    void SignalEditingFinished(QWidget* selector);
    void MeasurementSwitched(ZData::IDataSource* source);

public slots:
    void SlotUpdateDataSelectorText();
    void SlotUpdateUnitsVisible(bool showUnits);
    void SlotTextChanged();

protected slots:
    void SlotDataUnitChanged(int unitID) override;
    void SlotDataMeasurementNameChanged(
        ZDataSelector* selector, QString& newName, ZData::NamingConventionID::Enum naming) override;
    void EditingCanceled() override;

protected:
    void BeginEditing(bool delayConnection) override;
    void EndEditing() override;
    void OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&) override { }
    void OnSourceUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs& args) override;
    void ResetMargins(const QRect& geometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Init();
    void CloseNameEditor();
    void DisconnectNameEditor();
    void RebuildText();

    DataTreeWidgetItem* mRow;
    bool mModified = false;
    bool mNameEditing = false;
};
