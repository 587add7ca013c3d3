#pragma once
#include "CrossPlatform/workbook/ESItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"

class QGraphicsDropShadowEffect;

// A start-screen button: it carries an entry-button id and a drop shadow, and a left click on it
// reports the id. Main thread only.
class EBItem : public ESItem
{
    Q_OBJECT

public:
    EBItem(QGraphicsItem* parent, QGraphicsScene* scene);
    ~EBItem() override;

    EntryButtonID::ENUM GetId() const { return mId; }
    void SetId(EntryButtonID::ENUM id) { mId = id; }
    // Puts the shadow on the item, or takes it off.
    void SetShadowEnabled(bool enabled);
    bool IsShadowEnabled() const;

signals:
    void EntryButtonClicked(EntryButtonID::ENUM id, const QString& path);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // The click of a button without experiments: its id and no path.
    void EmitPlainClick();

    EntryButtonID::ENUM mId = EntryButtonID::None;

private:
    QGraphicsDropShadowEffect* mShadow;
};
