#pragma once
#include <QFileDialog>

// The folder chooser of the journal's web export. Besides the folder it asks for the page's file name
// and whether the export goes into a sub-folder named after the experiment; it only collects the three
// values, which its caller reads after it closes. Always the toolkit's own dialog, so that its name row
// exists on every platform. Main thread only.
class VNJournalExportDialog : public QFileDialog
{
    Q_OBJECT

public:
    VNJournalExportDialog(QWidget* parent, const QString& caption, const QString& name, bool makeSubFolder,
        const QString& directory);
    ~VNJournalExportDialog() override;

    // "description (*.extension)".
    static QString MakeNameFilter(const QString& description, const QString& extension);

    bool GetMakeSubFolder() const { return mMakeSubFolder; }
    QString GetName() const { return mName; }
    QString GetImageFormat() const { return mImageFormat; }

public slots:
    void SlotFilterSelected(const QString& string);
    void SlotTextEdited(const QString& string);
    void SlotStateChanged(int state);

private:
    void AddNameRow();

    bool mMakeSubFolder;
    QString mName;
    QString mImageFormat;
};
