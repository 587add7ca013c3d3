#pragma once
#include <QDialog>

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;

// Offers the built-in heating profiles; OK or a double click hands the chosen one's text over.
// Run through the user asker. Main thread only.
class SelectProfileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectProfileDialog(QWidget* parent = nullptr);
    ~SelectProfileDialog() override;

    QListWidget* GetList() const { return mList; }

signals:
    void SignalProfileSelected(QString& profile);

public slots:
    void SlotAccept();
    void SlotItemDoubleClicked(QListWidgetItem* item);
    void SlotReject();

private:
    QListWidget* mList = nullptr;
    QDialogButtonBox* mButtons = nullptr;
};
