#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"
#include "framework/core/platform/IWorkspace.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <functional>

// A workspace of tests whose progress runs the real tracker and dialog over a window of its own, as
// the main window's does. It is the current workspace while it lives. Main thread.
class TrackingWorkspace final : public IWorkspace
{
public:
    TrackingWorkspace();
    ~TrackingWorkspace() override;
    TrackingWorkspace(const TrackingWorkspace&) = delete;
    TrackingWorkspace& operator=(const TrackingWorkspace&) = delete;

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps& steps) override;
    void EndProgressSteps(ProgressSteps& steps) override;
    void StepProgress(ProgressSteps& steps) override;
    QWidget* ShowProgress(bool cancellable, const QString& label, const QString& cancelText) override;
    void HideProgress() override;
    bool IsLoadingExperiment() const override { return mLoadingExperiment; }
    void OnProgressShown() override { ++mShownCount; }
    void OnProgressHidden() override { ++mHiddenCount; }

    // Runs the dialog through the installed asker, as the main window does, without the spotlight.
    void ExecWithSpotlight(QDialog* dialog, QWidget* widget, const QRectF& rectangle, bool fade) override;

    // Records the call; the objects are only read while the call lasts.
    bool ShowWidgetPropertyDialog(
        QWidget* widget, const QList<QPair<QObject*, int>>& objects, const QRectF&, const QUuid&) override
    {
        PropertyDialogCall call;
        call.mWidget = widget;
        for (const auto& entry : objects) {
            call.mObjects << entry.first;
            call.mClasses << QString::fromLatin1(entry.first->metaObject()->className());
            call.mFlags << entry.second;
        }
        mPropertyDialogs.append(call);
        return widget != nullptr;
    }

    bool ShowPropertyPopup(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
        const QRectF& rectangle, const QUuid& id) override
    {
        PropertyDialogCall call;
        call.mWidget = widget;
        call.mRectangle = rectangle;
        call.mId = id;
        call.mPopup = true;
        for (const auto& entry : objects) {
            call.mObjects << entry.first;
            call.mClasses << QString::fromLatin1(entry.first->metaObject()->className());
            call.mFlags << entry.second;
        }
        mPropertyDialogs.append(call);
        return widget != nullptr;
    }

    bool ShowItemPropertyDialog(QGraphicsItem*, const QList<QPair<QObject*, int>>& objects,
        const QRectF& rectangle, const QUuid&) override
    {
        if (mWhileItemPropertyDialogOpen)
            mWhileItemPropertyDialogOpen();
        PropertyDialogCall call;
        call.mRectangle = rectangle;
        for (const auto& entry : objects) {
            call.mObjects << entry.first;
            call.mClasses << QString::fromLatin1(entry.first->metaObject()->className());
            call.mFlags << entry.second;
        }
        mPropertyDialogs.append(call);
        return true;
    }
    void ShowPropertyContextMenu(const QList<QObject*>& objects) override { mContextMenus.append(objects); }
    bool ShowPageTool(int paletteIndex, bool undoable) override
    {
        mPageTools.append(qMakePair(paletteIndex, undoable));
        return true;
    }
    // Record the editor and fill the menu as the main window does, in short: one entry and a submenu
    // whose one character, the superscript two, is mapped to its code.
    void BuildTextEditContextMenu(QTextEdit* edit, QMenu* menu, QSignalMapper* mapper) override;
    void BuildLineEditContextMenu(QLineEdit* edit, QMenu* menu, QSignalMapper* mapper) override;
    void BuildTextItemContextMenu(QGraphicsTextItem* item, QMenu* menu, QSignalMapper* mapper) override;

    // Records each request; the test reads the page's state from the last.
    void SetActivePageEnabled(bool enabled) override { mPageEnabled.append(enabled); }

    ZNestedProgressDialog& Tracker() { return mTracker; }
    QWidget& Window() { return mWindow; }

    bool mLoadingExperiment = false;
    int mShownCount = 0;
    int mHiddenCount = 0;
    struct PropertyDialogCall
    {
        QWidget* mWidget = nullptr;
        QList<QPointer<QObject>> mObjects;
        QStringList mClasses;
        QList<int> mFlags;
        QRectF mRectangle;
        QUuid mId;
        // Through ShowPropertyPopup.
        bool mPopup = false;
    };
    QList<PropertyDialogCall> mPropertyDialogs;
    // Called as an item's property dialog would show, while it is open.
    std::function<void()> mWhileItemPropertyDialogOpen;
    QList<QList<QObject*>> mContextMenus;
    QList<QPair<int, bool>> mPageTools;
    QList<QObject*> mEditorMenus;
    QList<bool> mPageEnabled;

private:
    QWidget mWindow;
    ZNestedProgressDialog mTracker;
};
