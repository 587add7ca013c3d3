#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDialog>
#include <QString>

#include <memory>

class QTreeWidgetItem;
class TolvaneInterface;

namespace Korvel {
class IInterface;
class IKorvel;
class InterfaceRemovedEventArgs;
} // namespace Korvel

namespace Ui {
class HVXFileManagerDialog;
}

// The file manager of the handheld datalogger, opened from the file icon of its drawing: lists the
// experiment files of the handheld's two storages and opens, downloads, deletes and uploads them. Every
// question and file choice goes through the user asker. Closes when the handheld's interface goes;
// from then on it no longer touches the interface. Main thread.
class HVXFileManagerDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int DownloadFileTextId = 11913;
    static constexpr int DownloadAllTextId = 11914;
    static constexpr int DeleteFileTextId = 11915;
    static constexpr int DeleteAllTextId = 11916;

    HVXFileManagerDialog(QWidget* parent, Korvel::IInterface* iface);
    ~HVXFileManagerDialog() override;

    Korvel::IInterface* GetInterface() const { return mInterface; }

    // A name from the handheld that may become part of a local path.
    static bool IsAcceptedDeviceName(const QString& name);

public slots:
    void OnOpen();
    bool OnDownload();
    void OnDelete();
    void OnUpload();
    void SlotItemClicked(QTreeWidgetItem* item, int index);

protected:
    // The main window's save question; true without a main window.
    virtual bool CanDiscardExperiment();
    // Opens the downloaded file as the current experiment through the main window.
    virtual bool OpenDownloadedExperiment(const QString& path);

private:
    enum class Overwrite { Ok, Cancel };

    void FillTree();
    void AddFileItems(const QStringList& ramNames, const QStringList& flashNames);
    void AddFolderItems(QTreeWidgetItem* folder, const QStringList& names);
    void DownloadAll(QTreeWidgetItem* folder);
    void DeleteAll(QTreeWidgetItem* folder);
    Overwrite AskOverwrite(const QString& text);
    void ShowFailure(const QString& id, int titleId, const QString& text);
    QTreeWidgetItem* SelectedItem() const;
    // The handheld while its interface is there; null once it went.
    TolvaneInterface* Handheld() const;
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);

    std::unique_ptr<Ui::HVXFileManagerDialog> mUi;
    Korvel::IInterface* mInterface;
    bool mInterfaceGone = false;
    QTreeWidgetItem* mRamItem = nullptr;
    QTreeWidgetItem* mFlashItem = nullptr;
    QString mDownloadFileText;
    QString mDownloadAllText;
    QString mDeleteFileText;
    QString mDeleteAllText;
};
