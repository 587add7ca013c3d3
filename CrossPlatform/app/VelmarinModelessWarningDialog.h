#pragma once
#include <QDialog>

class QLabel;

// A warning that does not block: the main window keeps one for its hardware warnings, replaces its
// title and text for each new one and shows it again; OK only hides it.
class VelmarinModelessWarningDialog : public QDialog
{
    Q_OBJECT

public:
    VelmarinModelessWarningDialog(const QString& title, const QString& message, QWidget* parent = nullptr);
    ~VelmarinModelessWarningDialog() override;

    void SetTitleAndText(const QString& title, const QString& message);
    QString GetText() const;

private:
    QLabel* mMessageLabel = nullptr;
};
