#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"
#include "CrossPlatform/pages/PageDisplayPalleteForm.h"

#include <QList>

class PageDisplayPaletteItem;
class PageDisplayPaletteItemWidgetAction;
class QDrag;
class QMimeData;
class QPixmap;
class QScrollArea;
class QToolBar;

// The page's display palette on its trailing side: one entry per display kind, sorted by display
// type, that the user drags onto the page, double-clicks or drops a measurement on to add a display.
// The master page offers only the kinds meant for it; the user hides single entries through the
// visibility menu, and the page saves which are shown. Main thread only.
class PageDisplayPalette : public ConfigurableToolBar, public Ui::PageDisplayPallete
{
    Q_OBJECT

public:
    explicit PageDisplayPalette(QWidget* parent);
    ~PageDisplayPalette() override;

    int GetPaletteKind() const override { return 2; }
    QString GetVisibilityToolTip() const override;
    // The form, the base title bar, the mapper and the entries.
    void SetupTitleBar() override;

    // Shows exactly the entries of that registry category.
    void ShowOnlyCategory(int categoryId);
    // In tool-bar order.
    const QList<PageDisplayPaletteItemWidgetAction*>& GetEntries() const { return mEntries; }
    QToolBar* GetToolBar() const { return mToolBar; }
    // The entries' scroll area: its bar appears where the page is too short for all entries.
    QScrollArea* GetScrollArea() const { return mScrollArea; }

    // The attributes of the tool bar, then one element per entry named by its object name.
    void Save(QDomElement& element) override;
    // Entries that share an object name take that name's elements in turn.
    void Load(QDomElement& element) override;

    // The drag data of an entry: its kind (or layout) under its format and the identifier as text;
    // pixmap gets the drag image. Null for an identifier that names neither.
    static QMimeData* CreateDragData(const QString& guid, QPixmap& pixmap);

signals:
    void SignalStartDrag(QObject* widget);
    // The user chose a display kind or a page layout, with the data token dragged along (empty when
    // none).
    void SignalAddPaletteItem(const QMimeData& displayData, const QMimeData& tokenData);

public slots:
    void SlotStartDrag(QObject* widget);
    void SlotItemDoubleClicked(const QString& GUID);
    void SlotDataTokenDragged(const QString& GUID, const QMimeData& tokenData);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPalette();
    // Gives the tool bar the height of all its shown entries and the palette the width for them.
    void FitEntries();
    void SetEntryDropsAccepted(bool accepted);
    void AddPaletteItem(const QString& guid, const QMimeData& tokenData);

    QSignalMapper* mItemMapper = nullptr;
    QList<PageDisplayPaletteItemWidgetAction*> mEntries;
    QToolBar* mToolBar = nullptr;
    QScrollArea* mScrollArea = nullptr;
};
