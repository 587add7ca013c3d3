#pragma once
#include <QPointer>
#include <QWidgetAction>

class PageDisplayPalette;
class PageDisplayPaletteItem;
class QSignalMapper;

// One entry of the display palette: a display kind (or page layout) by its identifier, with the
// label and icon its entry widget shows.
class PageDisplayPaletteItemWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    PageDisplayPaletteItemWidgetAction(QObject* parent, PageDisplayPalette* palette,
        QSignalMapper* itemMapper, const QString& label, const QString& iconPath, const QString& guid,
        bool showLabel, int displayType);

    const QString& GetGuid() const { return mGuid; }
    int GetDisplayType() const { return mDisplayType; }
    // The entry widget made last; null when none lives.
    PageDisplayPaletteItem* GetItem() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void deleteWidget(QWidget* widget) override;

private:
    PageDisplayPalette* mPalette;
    QSignalMapper* mItemMapper;
    QPointer<PageDisplayPaletteItem> mItem;
    QString mLabel;
    QString mIconPath;
    QString mGuid;
    bool mShowLabel;
    int mDisplayType;
};
