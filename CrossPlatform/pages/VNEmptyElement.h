#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

// The placeholder display of an empty workbook item: it offers the display kinds of the registry and
// asks its item to replace it with the chosen one. Its menu and drawing come with its own work.
class VNEmptyElement : public QWidget
{
    Q_OBJECT

public:
    explicit VNEmptyElement(QWidget* parent = nullptr);

    // The workbook item that holds the placeholder; it answers ReplaceWithDisplay(QString).
    void SetOwningItem(QObject* item) { mOwningItem = item; }
    QObject* GetOwningItem() const { return mOwningItem; }
    // The class names offered: the registry's kinds for the user, without the master-page-only kinds
    // and the placeholder itself.
    static QStringList OfferedDisplays();
    // False when there is no item or the item refused the call.
    bool ChooseDisplay(const QString& className);

private:
    QPointer<QObject> mOwningItem;
};
