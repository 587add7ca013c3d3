#pragma once
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QString>

class QMenu;
class QSignalMapper;
class QToolButton;
class WorkbookPage;
class ZMenu;

// A palette frame with a list of objects (its entries: widgets or actions, not owned) that the user
// shows or hides through the menu of its "VisibilityButton"; every change is one undo command on the
// page's workbook. Main thread only.
class ConfigurableFrame : public QFrame
{
    Q_OBJECT

public:
    explicit ConfigurableFrame(QWidget* parent);
    ~ConfigurableFrame() override;

    // 1 tool palette, 2 display palette, 3 page control bar.
    virtual int GetPaletteKind() const = 0;
    virtual QString GetVisibilityToolTip() const = 0;

    // A hyphen before a line break joins the word; every other line break becomes a blank.
    void AddConfigurableObject(QObject* object, const QString& name, const QIcon& icon);
    void ClearConfigurableObjects();
    int GetConfigurableObjectCount() const { return mObjects.size(); }
    QObject* GetConfigurableObject(int index) const;
    QString GetConfigurableObjectName(int index) const;
    bool IsVisibilityChangedByUser(int index) const;
    void SetVisibilityChangedByUser(int index, bool changed);
    // Shows the widgets named (exclusive: and hides the others) in one command when apply is set;
    // true when something would change.
    bool ApplyObjectVisibility(const QStringList& names, bool exclusive, bool apply);

    WorkbookPage* GetPage() const { return mPage; }
    QToolButton* GetVisibilityButton() const { return mVisibilityButton; }
    QMenu* GetVisibilityMenu() const { return mVisibilityMenu; }
    // The menu of check entries; only while the visibility menu is open.
    ZMenu* GetObjectMenu() const { return mObjectMenu; }

signals:
    // The menu is about to show: the last moment to refresh the object list.
    void AboutToShowVisibilityMenu();

public slots:
    virtual void ViewOptionsButtonHit();
    virtual void UpdateVisibilityOfObject(int widgetIndex);

protected:
    // ApplyObjectVisibility, with the action entries too when asked.
    bool ApplyVisibility(const QStringList& names, bool exclusive, bool apply, bool actions);
    // The application's run-mode flag: palettes then hide their buttons.
    static bool IsRunMode();
    // Attaches the menu to the visibility button found by name, if any.
    void CreateVisibilityMenu();

    WorkbookPage* mPage = nullptr;
    QToolButton* mVisibilityButton = nullptr;
    QMenu* mVisibilityMenu = nullptr;
    ZMenu* mObjectMenu = nullptr;
    QSignalMapper* mSignalMapper = nullptr;

private:
    struct ConfigurableObject
    {
        QObject* mObject;
        QString mName;
    };

    QList<bool> mChangedByUser;
    QList<ConfigurableObject> mObjects;
    QList<QIcon> mIcons;
};
