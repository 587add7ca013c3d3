#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSet>
#include <QString>

// A display's look as a property context menu shows it: a switch, a choice, a colour and a command
// facing menus in that order, then a font, a number and a text that face menus too and that a menu
// cannot offer. Names, states and separators come from members a test sets. Counts its command's
// presses. Main thread.
class MenuLookObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowGrid MEMBER mShowGrid)
    Q_PROPERTY(ZListType Style MEMBER mStyle)
    Q_PROPERTY(QColor LineColour MEMBER mLineColour)
    Q_PROPERTY(ZCommand Reset READ GetReset NOTIFY ResetPressed)
    Q_PROPERTY(QFont LabelFont MEMBER mLabelFont)
    Q_PROPERTY(int Count MEMBER mCount)
    Q_PROPERTY(QString Label MEMBER mLabel)

public:
    explicit MenuLookObject(QObject* parent = nullptr)
        : QObject(parent)
    {
        connect(this, &MenuLookObject::ResetPressed, this, [this] {
            ++mResets;
            if (mDeleteOnReset)
                delete this;
        });
    }

    Q_INVOKABLE QString GetMetaData(QString propertyName)
    {
        ++mMetaDataRequests;
        ZPropertyMetaData data(propertyName);
        data.SetFacing(mFacing);
        if (propertyName == QLatin1String("ShowGrid")) {
            data.SetDisplayName(mGridName);
            data.SetEnabled(mGridEnabled);
            data.SetVisible(mGridVisible);
        } else if (propertyName == QLatin1String("LineColour")) {
            data.SetDisplayName(QString::fromUtf8("Line colour\u2026"));
        }
        data.SetMenuSeparatorBefore(mSeparatorBefore.contains(propertyName));
        data.SetMenuSeperatorAfter(mSeparatorAfter.contains(propertyName));
        return data.ToXml();
    }

    ZCommand GetReset() const { return ZCommand(); }

    bool mShowGrid = true;
    ZListType mStyle { 0, { QStringLiteral("Solid"), QStringLiteral("Dashed"), QStringLiteral("Dotted") } };
    QColor mLineColour = Qt::blue;
    QFont mLabelFont;
    int mCount = 3;
    QString mLabel;

    int mFacing = 4;
    QString mGridName;
    bool mGridEnabled = true;
    bool mGridVisible = true;
    QSet<QString> mSeparatorBefore;
    QSet<QString> mSeparatorAfter;
    int mResets = 0;
    bool mDeleteOnReset = false;
    int mMetaDataRequests = 0;

signals:
    void UpdateProperties(bool metaData);
    void ResetPressed();
};
