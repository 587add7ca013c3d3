#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QDialog>
#include <QPointer>

class DataSelectionWidget;
class DataSelectionWidgetItem;
class IExportDataPreview;
class QAction;
class QActionGroup;
class QMenu;
class QProgressDialog;
class QPushButton;
class QSplitter;
class TableDataPreviewWidget;
class TextDataPreviewWidget;
namespace ZData {
struct ZExportProgressEventArgs;
}

// Picks runs, an export format and an alignment, previews the result and writes it to a file. Made
// for one modal use by the main window's export command; several exports may be made while open.
class DataExportDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT
public:
    explicit DataExportDialog(QWidget* parent);

    int GetAlignment() const { return mAlignment; }
    int GetExportFormat() const { return mExportFormat; }
    // The preview that the format shows, as its interface and as a widget.
    IExportDataPreview* GetCurrentPreview() const;
    QWidget* GetCurrentPreviewWidget() const;
    IExportDataPreview* CurrentPreview() const { return GetCurrentPreview(); }
    // A menu of the tree's runs for the button, each entry selecting that run's rows; the button
    // is disabled when the tree has no runs.
    void BuildSelectRunMenu(QPushButton* button);
    // Preview rebuilds so far: changes within one turn of the event loop rebuild it once.
    int GetPreviewRebuildCount() const { return mPreviewRebuilds; }
    // The file name suffixes of a format, the second empty when it has none; both empty for a
    // value out of range.
    static QStringList ExtensionsOf(int format);
    // The file chooser's name filters for a format.
    static QString FilterOf(int format);

    // The exporter's progress: the main window's progress dialog, whose cancel button stops it.
    virtual void OnExportProgress(ZData::ZExportProgressEventArgs& args);

public slots:
    virtual void OnExportToFile();
    virtual void OnAlignmentChanged(bool checked);
    virtual void OnExportFormatChanged(bool checked);
    void OnSelectRunMenuItem(QAction* action);
    void OnDataSelectionsChanged(DataSelectionWidgetItem* item, bool dataSelected);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One checkable entry of an exclusive menu, carrying its value, checked when it is the current one.
    void AddChoice(QMenu* menu, QActionGroup* group, int textId, int value, int current,
        void (DataExportDialog::*handler)(bool));
    void Refresh(bool updateButton);
    // Refreshes once control is back in the event loop, however often it is asked for until then.
    void ScheduleRefresh(bool updateButton);
    void RunScheduledRefresh();
    // The main window's progress box with its Cancel, an open one as it is.
    void ShowTheProgressBox();
    // Notes a cancel, whoever set it.
    void HandleExportProgress(ZData::ZExportProgressEventArgs& args);
    // The export's file is left as it was; one message names it.
    void ReportExportProblem(int textId, const QString& path);

    DataSelectionWidget* mTree = nullptr;
    QPushButton* mExportButton = nullptr;
    QMenu* mSelectRunMenu = nullptr;
    QMenu* mAlignmentMenu = nullptr;
    QMenu* mFormatMenu = nullptr;
    QActionGroup* mAlignmentGroup = nullptr;
    QActionGroup* mFormatGroup = nullptr;
    QSplitter* mSplitter = nullptr;
    TableDataPreviewWidget* mTablePreview = nullptr;
    TextDataPreviewWidget* mTextPreview = nullptr;
    int mAlignment = 2;
    int mExportFormat = 1;
    ProgressSteps mOuterProgress;
    ProgressSteps mInnerProgress;
    bool mProgressShown = false;
    QPointer<QProgressDialog> mProgressBox;
    bool mExporting = false;
    bool mExportCancelled = false;
    bool mRefreshScheduled = false;
    bool mScheduledButtonUpdate = false;
    int mPreviewRebuilds = 0;
};
