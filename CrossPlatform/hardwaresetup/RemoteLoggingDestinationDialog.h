#pragma once
#include "CrossPlatform/hardwaresetup/RemoteDestinationEntry.h"
#include "CrossPlatform/workbook/QuickStartEntry.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QPersistentModelIndex>

class QCheckBox;
class QDialogButtonBox;
class QListView;
class RemoteDestinationItemModel;

// Asks where harvested logged data go: the open experiment, an experiment file to choose, or one of
// the start screen's quick starts; and whether the device's log is erased after the download. The
// row shown chosen (by a click or the arrow keys) is the one taken; at first the open experiment.
// Main thread.
class RemoteLoggingDestinationDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit RemoteLoggingDestinationDialog(QWidget* parent);
    ~RemoteLoggingDestinationDialog() override;

    void AddQuickStarts(const QVector<QuickStartEntry>& quickStarts);
    RemoteDestinationEntry GetSelection() const;

    QListView* GetListView() const { return mListView; }
    RemoteDestinationItemModel* GetModel() const { return mModel; }
    QCheckBox* GetEraseCheckBox() const { return mEraseCheckBox; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }

public slots:
    void SlotAccept();
    void SlotReject();
    void OnItemClicked(const QModelIndex idx);
    void OnItemDoubleClicked(const QModelIndex idx);

private:
    QListView* mListView = nullptr;
    RemoteDestinationItemModel* mModel = nullptr;
    QPersistentModelIndex mChosenIndex;
    QCheckBox* mEraseCheckBox = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
};
