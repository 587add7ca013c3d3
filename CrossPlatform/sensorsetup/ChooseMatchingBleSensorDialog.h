#pragma once
#include <QDialog>
#include <QVector>

class QListWidget;

namespace Korvel {
class IInterface;
} // namespace Korvel

// Asks which of the saved interfaces a newly found wireless device is: one row per candidate, then a
// last row for none of them, which is selected at first, and a preview of the highlighted candidate.
// After Accepted, GetSelectedRow names a candidate by its index, or the last row by the candidates'
// count. Run through the user asker under its object name. Main thread.
class ChooseMatchingBleSensorDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int UuidRole = Qt::UserRole;
    static constexpr int CartType = 1029;
    static constexpr int PortInterfaceType = 1057;

    ChooseMatchingBleSensorDialog(
        const QVector<Korvel::IInterface*>& candidates, const QString& deviceName, bool canCancel);

    int GetSelectedRow() const { return mSelectedRow; }
    QListWidget* GetCandidateList() const { return mCandidateList; }
    QListWidget* GetPreviewList() const { return mPreviewList; }

public slots:
    void OnItemSelectionChanged();

private:
    int mSelectedRow = -1;
    QListWidget* mCandidateList = nullptr;
    QListWidget* mPreviewList = nullptr;
};
