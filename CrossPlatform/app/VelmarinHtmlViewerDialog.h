#pragma once
#include <QDialog>

class QScrollArea;
class QTextBrowser;
class QUrl;

// Shows one HTML page (what's new, the open-source notices) with an OK button; links open in the
// desktop's browser while the dialog stays. Lives for one modal run on its caller's stack.
class VelmarinHtmlViewerDialog : public QDialog
{
    Q_OBJECT

public:
    VelmarinHtmlViewerDialog(const QString& title, QWidget* parent = nullptr);
    ~VelmarinHtmlViewerDialog() override;

    // A file that cannot be read gives an empty page.
    void LoadHtmlFile(const QString& path);
    QTextBrowser* GetBrowser() const { return mBrowser; }

public slots:
    void OnAnchorClicked(const QUrl& link);

private:
    QScrollArea* mScrollArea = nullptr;
    QTextBrowser* mBrowser = nullptr;
};
