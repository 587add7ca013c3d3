#pragma once
#include "CrossPlatform/workbook/WorkbookItem.h"

// The workbook item of a placeholder: it hosts the empty display element, which offers the display
// kinds, and is replaced by a standard item of the chosen kind in one undo step. Its saved form is
// smaller than the standard item's and writes its flags as 0 or 1, which stored files rely on.
class EmptyWorkbookItem : public WorkbookItem
{
    Q_OBJECT

public:
    explicit EmptyWorkbookItem(QGraphicsItem* parent = nullptr);

    bool CreateContent(const QString& className) override;
    WorkbookItemEditor* CreateEditor() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

public slots:
    // False, changing nothing, for a kind the display registry does not know.
    bool ReplaceWithDisplay(const QString& className);
};
