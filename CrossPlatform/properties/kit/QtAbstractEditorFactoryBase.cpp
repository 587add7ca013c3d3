/*
 * Defines the untyped factory base's constructor, which passes the parent to QObject.
 */
#include "CrossPlatform/properties/kit/QtAbstractEditorFactoryBase.h"

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject* parent)
    : QObject(parent)
{
}
