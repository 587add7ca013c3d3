#pragma once
#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
namespace ZData {
class IVideoDataSource;
}

// The modal choice of the run a movie belongs to: the experiment's runs by their names in ascending
// number, maybe an entry for a new run, each run marked with the movie file that a video source
// already holds for it. After an accepted run ChosenRun gives the answer. Main thread only.
class ChooseVideoRunDialog : public QDialog
{
    Q_OBJECT

public:
    // The item data of the new-run entry; read as an int it is NewRun.
    static constexpr quint64 NewRunValue = 0xFFFFFFFFFFFFFFFEull;
    static constexpr int NewRun = -2;

    // "%1" of the prompt becomes the file name part of the path.
    ChooseVideoRunDialog(const QString& title, const QString& prompt, const QString& filePath,
        bool allowCreateRun, ZData::IVideoDataSource* vSource, QWidget* parent);
    ~ChooseVideoRunDialog() override;

    QListWidget* GetRunList() const { return mRunList; }
    QLabel* GetFileLabel() const { return mFileLabel; }
    // The run number of the first selected item, NewRun for the new-run entry, 0 without a selection.
    int ChosenRun() const;

signals:
    void RunSelected();

public slots:
    void SlotAccept();
    void SlotReject();
    void SlotItemDoubleClicked(QListWidgetItem* item);
    // Appends to the list as it is.
    void FillRunList(bool allowCreateRun);
    void AppendLinkedRuns(ZData::IVideoDataSource* const vSource);

private:
    QDialogButtonBox* mButtonBox = nullptr;
    QLabel* mFileLabel = nullptr;
    QListWidget* mRunList = nullptr;
};
