/*
 * Ties a command's pointers to the lifetime of the overlay objects behind them. A guarded object
 * gets one deletion handler and one or more forgetters, functions that null a member; the deletion
 * event runs them, and the destructor detaches from the objects still registered.
 */
#include "CrossPlatform/movie/VAUndoCommand.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>

VAUndoCommand::VAUndoCommand(IVideoOverlay* overlay, const QString& text)
    : QUndoCommand(text)
    , mOverlay(overlay)
{
    Guard(mOverlay);
}

VAUndoCommand::~VAUndoCommand()
{
    const QList<IOverlayObject*> objects = mForgetters.uniqueKeys();
    for (IOverlayObject* object : objects)
        object->ObjectDeleted.RemoveHandler(ZOneArgDelegate(this, &VAUndoCommand::OnObjectDeleted));
}

void VAUndoCommand::GuardObject(IOverlayObject* object, std::function<void()> forget)
{
    // Two members may guard one object, such as a moved tool that was already active: the hash
    // then holds two forgetters, but the handler is added once.
    if (!mForgetters.contains(object))
        object->ObjectDeleted.AddHandler(ZOneArgDelegate(this, &VAUndoCommand::OnObjectDeleted));
    mForgetters.insert(object, std::move(forget));
}

void VAUndoCommand::OnObjectDeleted(IOverlayObject* object)
{
    object->ObjectDeleted.RemoveHandler(ZOneArgDelegate(this, &VAUndoCommand::OnObjectDeleted));
    const QList<std::function<void()>> forgetters = mForgetters.values(object);
    // Dropping the entries keeps the destructor from calling into a destroyed object.
    mForgetters.remove(object);
    for (const std::function<void()>& forget : forgetters)
        forget();
}

void VAUndoCommand::Refresh()
{
    if (!mOverlay || !VNVideoAnalysisApplicationServices::Exists())
        return;
    QObject* adapter = VNVideoAnalysisApplicationServices::Instance()->FindOverlayPropertyAdapter(mOverlay);
    if (adapter
        && !QMetaObject::invokeMethod(adapter, "UpdateProperties", Qt::DirectConnection, Q_ARG(bool, true)))
        qWarning() << "VAUndoCommand::Refresh : the overlay's property adapter has no UpdateProperties(bool)";
}
