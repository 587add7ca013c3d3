#pragma once
#include "CrossPlatform/properties/ZCommand.h"

#include <QColor>
#include <QObject>
#include <QString>

// A small object of the property protocol for the panels and dialogs: texts, a number, a switch and a
// colour in nested categories, a command, a hidden and a disabled text, a name written as markup, and
// rich what's-this help. Main thread.
class PanelObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER mName)
    Q_PROPERTY(int Count MEMBER mCount)
    Q_PROPERTY(bool Shown MEMBER mShown)
    Q_PROPERTY(QColor Colour MEMBER mColour)
    Q_PROPERTY(ZCommand Clear READ GetClear NOTIFY ClearPressed)
    Q_PROPERTY(QString Secret MEMBER mSecret)
    Q_PROPERTY(QString Fixed MEMBER mFixed)
    Q_PROPERTY(QString Marked MEMBER mMarked)

public:
    // The nested category of Count: "General", then "Numbers".
    static QString NumbersCategory();
    // The what's-this help of Name, as markup.
    static const char* const NameHelp;

    // Registers the value types with their comparators, as the application does at start-up.
    explicit PanelObject(QObject* parent = nullptr);
    Q_INVOKABLE QString GetMetaData(QString propertyName);
    ZCommand GetClear() const { return ZCommand(); }

    QString mName = QStringLiteral("Run 1");
    int mCount = 4;
    bool mShown = true;
    QColor mColour = Qt::blue;
    QString mSecret = QStringLiteral("hidden");
    QString mFixed = QStringLiteral("fixed");
    QString mMarked = QStringLiteral("marked");
    // Presses of the command.
    int mClears = 0;

signals:
    void UpdateProperties(bool metaData);
    void UpdateProperty(QObject* object, const char* propertyName, const bool metaData);
    void ClearPressed();
};
