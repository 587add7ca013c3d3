#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ui/controllers/ObjectEntry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class ZToolBarObjectController;

// The tool bar that a display puts above its content to edit the properties of its objects: a thin
// shell around one tool-bar object controller, which it places and hosts without margins. The host
// reads the entries' visibility state to save it and hands it back after loading. The host owns it as
// a Qt child; the objects are not owned. Main thread.
class ZPropertyToolBar : public QWidget
{
    Q_OBJECT

public:
    ZPropertyToolBar(const QPoint& position, bool hideVisibilityButton, QWidget* parent);
    ~ZPropertyToolBar() override;

    // Nothing for the object shown last through here; null forgets it and leaves the bar as it is.
    void SetObject(QObject* object, bool recordUndo);
    // An empty list is kept but leaves the bar as it is.
    void SetObjects(const QList<ObjectEntry>& objects);
    ZCheckListType GetVisibilityState() const;
    void SetVisibilityState(const ZCheckListType& state);
    bool IsVisibilityButtonHidden() const;
    void SetVisibilityButtonToolTip(const QString& toolTip);
    ZToolBarObjectController* GetController() const { return mController; }

signals:
    void SignalMouseButtonPressed();

private:
    ZToolBarObjectController* mController;
    // Guarded: the object may go while the bar shows another list.
    QPointer<QObject> mObject;
    QHBoxLayout* mLayout;
    QList<ObjectEntry> mObjectEntries;
};
