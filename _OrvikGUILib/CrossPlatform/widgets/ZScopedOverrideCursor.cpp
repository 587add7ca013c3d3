/*
 * Pushes a cursor on the application's override stack and pops the top one at destruction, so
 * scopes must nest.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZScopedOverrideCursor.h"

#include <QCursor>
#include <QGuiApplication>

ZScopedOverrideCursor::ZScopedOverrideCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

ZScopedOverrideCursor::~ZScopedOverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
