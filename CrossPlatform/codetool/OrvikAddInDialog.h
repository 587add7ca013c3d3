#pragma once
#include <QDialog>
#include <QDomDocument>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// The choice of one ready-made block program from the add-ins folder's index "codeIndex.xml": a
// category, offered only while an interface of its required type is present, and one add-in of it
// with its description. The index is outside input: a missing or broken index shows an empty dialog,
// names are plain text, an entry whose file would lie outside the folder is not listed, and the lists
// are bounded. Made for one choice; main thread.
class OrvikAddInDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int TitleText = 42192;
    static constexpr int PromptText = 42193;
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DescriptionRole = Qt::UserRole + 1;
    static constexpr qint64 MaxIndexBytes = 4 * 1024 * 1024;
    // Entries beyond these are left out, with a log line.
    static constexpr int MaxCategories = 1000;
    static constexpr int MaxAddIns = 5000;
    static const char* const IndexFileName;

    // Reads the index of the add-ins folder of the program's folder table.
    explicit OrvikAddInDialog(QWidget* parent = nullptr);
    // Reads the index of that folder (ending in a separator).
    OrvikAddInDialog(const QString& folder, QWidget* parent);

    // The add-ins folder of the program's folder table.
    static QString AddInsFolder();

    // -1 without a combo box or index, or when no category was offered; else the first offered
    // category's index.
    int FillCategories();
    void FillItems(int categoryIndex);

    QComboBox* GetCategoryCombo() const { return mCategoryCombo; }
    QListWidget* GetItemList() const { return mItemList; }
    QLabel* GetDescriptionLabel() const { return mDescriptionLabel; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }

private slots:
    void SlotAccept();
    void SlotReject();
    void SlotCategorySelected(int index);
    void SlotItemClicked(QListWidgetItem* item);
    void SlotItemDoubleClicked(QListWidgetItem* item);

private:
    void Build();
    void ReadIndex();
    void SetOkEnabled(bool enabled);

    QString mFolder;
    QDomDocument mDocument;
    QComboBox* mCategoryCombo = nullptr;
    QListWidget* mItemList = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
};
