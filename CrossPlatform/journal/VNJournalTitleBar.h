#pragma once
#include <QWidget>

class QLabel;

// The title bar of the journal's dock: the journal's name in place of the dock's own bar. Main thread.
class VNJournalTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit VNJournalTitleBar(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString GetTitle() const;

private:
    QLabel* mTitle = nullptr;
};
