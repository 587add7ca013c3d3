/*
 * Passes the parent to QObject and gives the slots empty bodies; an override has nothing to call
 * up to here.
 */
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryBase.h"

ZEditorFactoryBase::ZEditorFactoryBase(QObject* parent)
    : QObject(parent)
{
}

ZEditorFactoryBase::~ZEditorFactoryBase() = default;

void ZEditorFactoryBase::slotEditorDestroyed(QObject*)
{
}

void ZEditorFactoryBase::slotPropertyChanged(QtProperty*)
{
}

void ZEditorFactoryBase::slotReinitializePropertyUI(QtProperty*)
{
}

void ZEditorFactoryBase::slotSetValue()
{
}
